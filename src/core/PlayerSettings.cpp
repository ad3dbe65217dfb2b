/*
 * Moves the player's settings between the preference store and the run. Load builds a value from
 * the store, replacing missing or out-of-range entries, and Save writes one back under the same
 * keys. Neither touches the running game: ApplyRunSettings does that separately, and only for
 * volumes, UI scale and speed unit.
 */
#include "core/PlayerSettings.h"

#include <algorithm>
#include <array>

#include "core/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

namespace gb {
namespace {

// A missing key gives full volume; 1.7 becomes 1 and -0.2 becomes 0.
float Volume(const PlayerPrefs& prefs, std::string_view key) {
  float v = prefs.GetFloat(key, 1);
  return v >= 0 && v <= 1 ? v : (v > 1 ? 1.0f : 0.0f);  // NaN counts as silent
}

// Keeps "never stored" distinct from a stored 0, which is a valid position and quality level.
std::optional<int> OptionalInt(const PlayerPrefs& prefs, std::string_view key) {
  return prefs.HasKey(key) ? std::optional<int>(prefs.GetInt(key)) : std::nullopt;
}

}  // namespace

PlayerSettings PlayerSettings::Load(const PlayerPrefs& prefs) {
  PlayerSettings s;
  s.fullscreen = prefs.GetInt(keys::Fullscreen, 0) == 1;
  // The struct's own default serves as the fallback, so a missing width gives 1280, while a stored
  // 100 is raised to 640.
  s.windowWidth =
      std::clamp(prefs.GetInt(keys::WindowWidth, s.windowWidth), kMinWindowWidth, kMaxWindowSide);
  s.windowHeight = std::clamp(prefs.GetInt(keys::WindowHeight, s.windowHeight), kMinWindowHeight,
                              kMaxWindowSide);
  s.windowX = OptionalInt(prefs, keys::WindowX);
  s.windowY = OptionalInt(prefs, keys::WindowY);
  // A stored 7 becomes 2; a missing key leaves the choice to the device class.
  if (std::optional<int> q = OptionalInt(prefs, keys::Quality)) s.quality = std::clamp(*q, 0, 2);
  s.vsync = prefs.GetInt(keys::VSync, 1) == 1;
  s.frameCap = std::clamp(prefs.GetInt(keys::FrameCap, 0), 0, 1000);
  s.masterVolume = Volume(prefs, keys::MasterVolume);
  s.musicVolume = Volume(prefs, keys::MusicVolume);
  s.effectsVolume = Volume(prefs, keys::EffectsVolume);
  s.voiceVolume = Volume(prefs, keys::VoiceVolume);
  s.speedUnit = prefs.GetString(keys::SpeedUnit, "KMH") == "MPH" ? SpeedUnit::MPH : SpeedUnit::KMH;
  float scale = prefs.GetFloat(keys::UiScale, 1);
  // An out-of-range scale goes back to 1 instead of to the nearest limit; NaN fails both
  // comparisons and ends there too.
  s.uiScale = scale >= Canvas::kMinUserScale && scale <= Canvas::kMaxUserScale ? scale : 1.0f;
  return s;
}

void PlayerSettings::Save(PlayerPrefs& prefs) const {
  prefs.SetInt(keys::Fullscreen, fullscreen ? 1 : 0);
  prefs.SetInt(keys::WindowWidth, windowWidth);
  prefs.SetInt(keys::WindowHeight, windowHeight);
  // The position is written as a pair or not at all. Save removes no keys, so skipped ones keep
  // whatever the store already held.
  if (windowX && windowY) {
    prefs.SetInt(keys::WindowX, *windowX);
    prefs.SetInt(keys::WindowY, *windowY);
  }
  if (quality) prefs.SetInt(keys::Quality, *quality);
  prefs.SetInt(keys::VSync, vsync ? 1 : 0);
  prefs.SetInt(keys::FrameCap, frameCap);
  prefs.SetFloat(keys::MasterVolume, masterVolume);
  prefs.SetFloat(keys::MusicVolume, musicVolume);
  prefs.SetFloat(keys::EffectsVolume, effectsVolume);
  prefs.SetFloat(keys::VoiceVolume, voiceVolume);
  prefs.SetString(keys::SpeedUnit, speedUnit == SpeedUnit::MPH ? "MPH" : "KMH");
  prefs.SetFloat(keys::UiScale, uiScale);
}

std::span<const std::string_view> SettingsKeys() {
  // Static storage keeps the returned span valid after the call.
  static constexpr std::array kKeys = {
      keys::Fullscreen,   keys::WindowWidth, keys::WindowHeight,  keys::WindowX,
      keys::WindowY,      keys::Quality,     keys::VSync,         keys::FrameCap,
      keys::MasterVolume, keys::MusicVolume, keys::EffectsVolume, keys::VoiceVolume,
      keys::SpeedUnit,    keys::UiScale,     keys::Sound,         keys::Music};
  return kKeys;
}

void ApplyRunSettings(const PlayerSettings& settings) {
  AudioListener::volume = settings.masterVolume;
  // The enum value is the index into the channel array.
  AudioListener::channelVolume[static_cast<size_t>(AudioChannel::Effects)] = settings.effectsVolume;
  AudioListener::channelVolume[static_cast<size_t>(AudioChannel::Music)] = settings.musicVolume;
  AudioListener::channelVolume[static_cast<size_t>(AudioChannel::Voice)] = settings.voiceVolume;
  Canvas::userScale = settings.uiScale;
  VehicleSettings::Instance().speedUnit = settings.speedUnit;
}

}  // namespace gb
