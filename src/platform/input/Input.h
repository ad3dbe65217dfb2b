// The game's view of the player's input: named axes and keys, read anywhere during a frame.
// One state for the whole run, filled by the window (or by a headless script).
#pragma once

#include <string_view>

#include "platform/input/InputState.h"

namespace gb {

class Input {
 public:
  static InputState& state() {
    static InputState instance;
    return instance;
  }
  static float GetAxis(std::string_view axis) { return state().GetAxis(axis); }
  static bool GetKey(std::string_view key) { return state().GetKey(key); }
  static bool GetKeyDown(std::string_view key) { return state().GetKeyDown(key); }
  static bool GetKeyUp(std::string_view key) { return state().GetKeyUp(key); }
  static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
  static Vector2 mousePosition() { return state().mousePosition(); }
};

}  // namespace gb
