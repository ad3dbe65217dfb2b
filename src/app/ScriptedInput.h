// Input for a scenario that runs in a real window: the mouse, keys and typed text go into SDL's
// event queue as the desktop would send them, so they take the player's path through the
// window (input gate, overlays, UI event system, text fields).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/UiTypes.h"

namespace gb {

/// A key as scripts write it: the game's key name ("return", "left", "a", "space"), with
/// optional "ctrl+" and "shift+" in front ("ctrl+a", "shift+tab").
struct KeyStroke {
  SDL_Keycode sym = SDLK_UNKNOWN;
  Uint16 mod = KMOD_NONE;
  std::string name;  ///< the game's name of the key, without the modifiers

  /// Nothing when `text` names no key.
  static std::optional<KeyStroke> Parse(std::string_view text);
};

class ScriptedInput {
 public:
  explicit ScriptedInput(SDL_Window* window) : windowId_(SDL_GetWindowID(window)) {}

  void MouseMove(Vector2 at);
  void MouseButton(Vector2 at, bool down);
  void Key(const KeyStroke& key, bool down);
  /// Typed text, in as many text events as it takes, never splitting a character.
  void Text(std::string_view utf8);

 private:
  Uint32 windowId_;
  Vector2 mouse_{};
};

}  // namespace gb
