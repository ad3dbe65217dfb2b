// What a key does while a text field has the keyboard, for the window and for scripts alike:
// the caret keys, Backspace and Delete, Ctrl+A and Ctrl+V edit the field; Enter ends the entry,
// Esc cancels it and Tab moves on to the next control. Every other key is the field's too (its
// characters arrive as text input), so typing a name never shifts a gear or pauses the game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/UiTypes.h"

namespace gb {

class EventSystem;

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

class TextEntry {
 public:
  using Clipboard = std::function<std::string()>;

  /// Hands a key press to the focused text field of `events`, if there is one; returns whether
  /// the field took it. Gamepad buttons pass through (the pad's A ends the entry as Enter does).
  static bool KeyDown(EventSystem& events, std::string_view key, KeyModifiers mods,
                      const Clipboard& clipboard, Vector2 screen);
};

}  // namespace gb
