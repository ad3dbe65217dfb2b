// What the player is pressing this frame: keys by name, mouse buttons and motion, the gamepad's
// sticks and triggers, and values that on-screen controls or scripts hold on an axis. The
// named axes ("Horizontal", "Vertical", "Mouse X") combine them. The window fills it from SDL
// events; headless runs set it directly.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/UiTypes.h"

namespace gb {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class InputState {
 public:
  /// Sticks closer to centre than this read as zero, so a worn pad does not creep.
  static constexpr float kDeadZone = 0.15f;
  /// Mouse X: pixels of motion per unit of axis.
  static constexpr float kMousePixelsPerUnit = 10;

  /// Starts a new frame: keys pressed or released last frame stop being "down"/"up" this frame,
  /// and mouse motion starts again from zero.
  void BeginFrame();

  // Key names are lower case: "a", "left", "space", "escape", "return", "left shift", "f11";
  // gamepad buttons read as "gamepad a", "gamepad b", "gamepad x", "gamepad y",
  // "gamepad leftshoulder", "gamepad rightshoulder", "gamepad start", "gamepad back".
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  void ReleaseAll();
  bool GetKey(std::string_view key) const { return held_.contains(key); }
  bool GetKeyDown(std::string_view key) const { return downThisFrame_.contains(key); }
  bool GetKeyUp(std::string_view key) const { return upThisFrame_.contains(key); }

  void MoveMouse(Vector2 position, Vector2 delta);
  Vector2 mousePosition() const { return mousePosition_; }
  void SetMouseButton(int button, bool down);
  bool GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[button];
  }

  void SetGamepadAxis(GamepadAxis axis, float value);
  float gamepadAxis(GamepadAxis axis) const { return gamepad_[static_cast<int>(axis)]; }

  /// An on-screen pedal or steering wheel holds an axis at a value until it lets go.
  void HoldAxis(std::string_view axis, float value) { held_axes_[std::string(axis)] = value; }
  void LetGoAxis(std::string_view axis) { held_axes_.erase(std::string(axis)); }

  /// The named axes, each between -1 and 1 ("Mouse X" is unbounded: motion this frame). An
  /// unknown name reads 0.
  float GetAxis(std::string_view axis) const;

 private:
  float KeyAxis(std::initializer_list<const char*> negative,
                std::initializer_list<const char*> positive) const;

  std::set<std::string, std::less<>> held_;
  std::set<std::string, std::less<>> downThisFrame_;
  std::set<std::string, std::less<>> upThisFrame_;
  std::map<std::string, float, std::less<>> held_axes_;
  Vector2 mousePosition_{};
  Vector2 mouseDelta_{};
  bool mouseButtons_[3] = {false, false, false};
  float gamepad_[static_cast<int>(GamepadAxis::Count)] = {};
};

}  // namespace gb
