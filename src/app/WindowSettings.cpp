/*
 * Moves the window's settings between the prefs store, the command line and the live SDL window.
 * WithStoredWindow merges them before the window opens, ApplyDisplaySettings reloads them from the
 * store for a running window, and SaveOnExit writes the final state back, so it has to run while
 * the window still exists.
 */
#include "app/WindowSettings.h"

#include <SDL.h>

#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

FramePacing PacingFrom(const PlayerSettings& settings) {
  FramePacing pacing;
  pacing.vsync = settings.vsync;
  // A cap of 0 or less leaves fpsCap at its default.
  if (settings.frameCap > 0) pacing.fpsCap = settings.frameCap;
  return pacing;
}

}  // namespace

AppOptions WithStoredWindow(const AppOptions& options, const PlayerSettings& settings) {
  AppOptions o = options;
  if (!o.displayModeGiven) o.fullscreen = settings.fullscreen;
  // Size and position go together: a size from the command line also keeps the stored position
  // out.
  if (!o.sizeGiven) {
    o.windowWidth = settings.windowWidth;
    o.windowHeight = settings.windowHeight;
    o.windowX = settings.windowX;
    o.windowY = settings.windowY;
  }
  if (!o.pacingGiven) o.pacing = PacingFrom(settings);
  return o;
}

WindowSettings::WindowSettings(SDL_Window* window, PlayerPrefs& prefs, const AppOptions& options,
                               std::function<void(const FramePacing&)> pacingChanged)
    : window_(window), prefs_(prefs), options_(options), pacingChanged_(std::move(pacingChanged)) {}

void WindowSettings::ApplyDisplaySettings() {
  PlayerSettings s = PlayerSettings::Load(prefs_);
  SDL_SetWindowFullscreen(window_, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!s.fullscreen) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Resizing and centring only on a real difference keeps a window the player has moved in place
    // when, say, just the frame cap changed.
    if (width != s.windowWidth || height != s.windowHeight) {
      SDL_SetWindowSize(window_, s.windowWidth, s.windowHeight);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  // Benchmark flags stay in force for the whole run.
  if (!options_.pacingGiven) pacingChanged_(PacingFrom(s));
}

void WindowSettings::SaveOnExit() {
  // A window the command line shaped was a one-off; the player's own stays as stored.
  bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!options_.displayModeGiven) prefs_.SetInt(keys::Fullscreen, fullscreen ? 1 : 0);
  // A fullscreen or minimised window has no size worth restoring, so the stored one stays.
  if (options_.sizeGiven || fullscreen || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
    return;
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowPosition(window_, &x, &y);
  prefs_.SetInt(keys::WindowWidth, width);
  prefs_.SetInt(keys::WindowHeight, height);
  prefs_.SetInt(keys::WindowX, x);
  prefs_.SetInt(keys::WindowY, y);
}

}  // namespace gb
