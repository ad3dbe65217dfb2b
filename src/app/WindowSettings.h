// The window as the player left it: size, position, fullscreen, vertical sync and frame cap come
// from the store at start (a flag on the command line wins), are applied when the settings
// panel changes them, and the window's size and place are stored again at exit.
#pragma once

#include <functional>

#include "app/CommandLine.h"
#include "core/PlayerSettings.h"
#include "platform/device/WindowControl.h"

struct SDL_Window;

namespace gb {

class PlayerPrefs;

/// The options with what the command line left open filled in from the settings.
AppOptions WithStoredWindow(const AppOptions& options, const PlayerSettings& settings);

/// Applies the display settings to a live window; provided to the game as its WindowControl.
class WindowSettings : public WindowControl {
 public:
  /// `pacingChanged` gets the new pacing when the settings change it.
  WindowSettings(SDL_Window* window, PlayerPrefs& prefs, const AppOptions& options,
                 std::function<void(const FramePacing&)> pacingChanged);

  void ApplyDisplaySettings() override;
  /// Stores the window's size and place (of the window, not of fullscreen) and its mode.
  void SaveOnExit();

 private:
  SDL_Window* window_;
  PlayerPrefs& prefs_;
  AppOptions options_;
  std::function<void(const FramePacing&)> pacingChanged_;
};

}  // namespace gb
