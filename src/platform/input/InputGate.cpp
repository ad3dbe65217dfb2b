#include "platform/input/InputGate.h"

namespace gb {

bool InputGate::SetCaptured(bool captured) {
  if (captured == captured_) return false;
  captured_ = captured;
  if (captured) {
    input_.ReleaseAll();
    return true;
  }
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
    input_.SetGamepadAxis(static_cast<GamepadAxis>(a), axes_[a]);
  return false;
}

bool InputGate::KeyDown(std::string_view key) {
  if (captured_) return false;
  input_.PressKey(key);
  return true;
}

void InputGate::KeyUp(std::string_view key) { input_.ReleaseKey(key); }

void InputGate::SetGamepadAxis(GamepadAxis axis, float value) {
  axes_[static_cast<int>(axis)] = value;
  if (!captured_) input_.SetGamepadAxis(axis, value);
}

void InputGate::MouseButton(int button, bool down) {
  // A press under the overlay is the overlay's; a release always ends what the game holds.
  if (!down || !captured_) input_.SetMouseButton(button, down);
}

}  // namespace gb
