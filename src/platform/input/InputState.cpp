/*
 * Collects input events into held keys, per-frame key changes, mouse motion and gamepad positions,
 * then blends them into named axes on request. BeginFrame has to run before a frame's events are
 * fed in, or it would wipe them.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

// Values past the dead zone are not rescaled: 0.14 reads 0, while 0.15 reads 0.15.
float DeadZoned(float v) { return std::abs(v) < InputState::kDeadZone ? 0.0f : v; }

}  // namespace

void InputState::BeginFrame() {
  downThisFrame_.clear();
  upThisFrame_.clear();
  mouseDelta_ = {};
}

void InputState::PressKey(std::string_view key) {
  // Key repeat sends more presses of a held key; only the first one is a "down".
  if (held_.emplace(key).second) downThisFrame_.emplace(key);
}

void InputState::ReleaseKey(std::string_view key) {
  if (auto it = held_.find(key); it != held_.end()) {
    held_.erase(it);
    upThisFrame_.emplace(key);
  }
}

void InputState::ReleaseAll() {
  // Held keys are reported as released this frame; values in held_axes_ stay until let go.
  for (const std::string& key : held_) upThisFrame_.insert(key);
  held_.clear();
  for (bool& b : mouseButtons_) b = false;
  for (float& a : gamepad_) a = 0;
}

void InputState::MoveMouse(Vector2 position, Vector2 delta) {
  mousePosition_ = position;
  // Several motions in one frame add up: 3 and then 4 pixels give 7.
  mouseDelta_ = mouseDelta_ + delta;
}

void InputState::SetMouseButton(int button, bool down) {
  if (button >= 0 && button < 3) mouseButtons_[button] = down;
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value) {
  gamepad_[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

float InputState::KeyAxis(std::initializer_list<const char*> negative,
                          std::initializer_list<const char*> positive) const {
  float v = 0;
  // Keys of one side count once, so "d" with "right" is still 1; opposite sides cancel to 0.
  if (std::any_of(positive.begin(), positive.end(), [this](const char* k) { return GetKey(k); }))
    v += 1;
  if (std::any_of(negative.begin(), negative.end(), [this](const char* k) { return GetKey(k); }))
    v -= 1;
  return v;
}

float InputState::GetAxis(std::string_view axis) const {
  // Returns before the clamp: 25 pixels read as 2.5.
  if (axis == "Mouse X") return mouseDelta_.x / kMousePixelsPerUnit;
  float v = 0;
  if (axis == "Horizontal") {
    v = KeyAxis({"left", "a"}, {"right", "d"}) + DeadZoned(gamepadAxis(GamepadAxis::LeftX));
  } else if (axis == "Vertical") {
    // Triggers are the pedals; the left stick pushed forward drives too.
    v = KeyAxis({"down", "s"}, {"up", "w"}) + DeadZoned(gamepadAxis(GamepadAxis::TriggerRight)) -
        DeadZoned(gamepadAxis(GamepadAxis::TriggerLeft)) -
        DeadZoned(gamepadAxis(GamepadAxis::LeftY));
  } else if (!held_axes_.contains(axis)) {
    return 0;
  }
  // A held value adds to keys and sticks, so the sum is clamped: 1 from a key plus 0.5 gives 1.
  if (auto it = held_axes_.find(axis); it != held_axes_.end()) v += it->second;
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace gb
