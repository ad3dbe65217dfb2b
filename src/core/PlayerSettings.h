// The player's settings as the store keeps them: display, quality, pacing, volumes, speed unit
// and UI scale, with their defaults and ranges, and the run-wide switches they set.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/vehicle/VehicleSettings.h"

namespace gb {

class PlayerPrefs;

struct PlayerSettings {
  static constexpr int kMinWindowWidth = 640;
  static constexpr int kMinWindowHeight = 360;
  static constexpr int kMaxWindowSide = 16384;

  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::optional<int> windowX, windowY;
  std::optional<int> quality;  ///< absent: from the device class
  bool vsync = true;
  int frameCap = 0;  ///< 0: the display's refresh rate
  float masterVolume = 1, musicVolume = 1, effectsVolume = 1, voiceVolume = 1;
  SpeedUnit speedUnit = SpeedUnit::KMH;
  float uiScale = 1;

  /// What the store holds, each value held to its range (a hand-edited store cannot break the
  /// window or the mixer).
  static PlayerSettings Load(const PlayerPrefs& prefs);
  void Save(PlayerPrefs& prefs) const;
};

/// Every key a progress reset keeps: the settings above and the sound and music switches.
std::span<const std::string_view> SettingsKeys();

/// Sets what the settings decide for the whole run: the volumes, the UI scale, the speed unit.
void ApplyRunSettings(const PlayerSettings& settings);

}  // namespace gb
