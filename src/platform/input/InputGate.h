// Decides which of the window's key, button and pointer events reach the game. While a
// full-screen overlay (an ad, the rating sheet) or a dragged UI panel holds the input, presses
// go to that UI alone: Esc, the arrows, E and Q do nothing to the game behind it, and Enter
// presses no button of the screen underneath. When the hold begins the game lets go of what it
// held, so a car does not drive on under an ad; keys held through the overlay count again only
// once pressed again. Sticks and triggers are positions, read where they are when it ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/InputState.h"

namespace gb {

class InputGate {
 public:
  explicit InputGate(InputState& input) : input_(input) {}

  /// Once a frame, before its events: whether the UI holds the keyboard and the pointer.
  /// Returns true on the frame the hold begins, when the caller also cancels the game UI's
  /// pointers (the event system's held pedals).
  bool SetCaptured(bool captured);
  bool captured() const { return captured_; }

  /// A key or gamepad button went down; returns whether the game gets it (and the window
  /// should also hand it to the game's UI: Tab, Enter).
  bool KeyDown(std::string_view key);
  void KeyUp(std::string_view key);
  /// A stick or trigger moved; the game reads it unless the UI holds the input.
  void SetGamepadAxis(GamepadAxis axis, float value);
  /// Returns whether a pointer press may start on the game's UI; releases always pass, as they
  /// end presses the game already has.
  bool PointerDownReachesGame() const { return !captured_; }
  void MouseButton(int button, bool down);

  /// Keys the window handles itself, whoever holds the input: fullscreen and the help panel.
  static bool IsWindowKey(std::string_view key) { return key == "f11" || key == "f1"; }

 private:
  InputState& input_;
  bool captured_ = false;
  float axes_[static_cast<int>(GamepadAxis::Count)] = {};  // where the sticks really are
};

}  // namespace gb
