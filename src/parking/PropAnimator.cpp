/*
 * Moves the object from the local pose it has now to the pose of a named state. Play looks the
 * name up and notes the start pose; Update then blends towards the target and, at the end, may run
 * the bound calls. playing_ holds the state's index, or -1 at rest.
 */
#include "parking/PropAnimator.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace gb {

void PropAnimator::Play(std::string state) {
  auto it = std::find(stateNames.begin(), stateNames.end(), state);
  if (it == stateNames.end()) return;
  int index = static_cast<int>(it - stateNames.begin());
  // Asking again for the state already on its way changes nothing (the barrier asks every step).
  if (index == playing_ || (playing_ < 0 && currentState == state)) return;
  playing_ = index;
  currentState = std::move(state);
  elapsed_ = 0;
  // Starting from the present pose lets a new state take over halfway through another without a
  // jump.
  fromPosition_ = transform().localPosition;
  fromRotation_ = transform().localRotation.eulerAngles();
}

void PropAnimator::Update() {
  if (playing_ < 0) return;
  auto at = [](const auto& list, int i, auto fallback) {
    return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : fallback;
  };
  // A state with no entry in a list keeps its pose, and one with no seconds ends on its first
  // update.
  Vector3 toPosition = at(statePositions, playing_, transform().localPosition);
  Vector3 toRotation = at(stateRotations, playing_, fromRotation_);
  float seconds = at(stateSeconds, playing_, 0.0f);
  elapsed_ += static_cast<float>(time().deltaTime());
  float t = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  auto angle = [t](float from, float to) {
    // From 350 to 10: -340 + 540 = 200, less 180 gives +20, not -340.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;  // the short way round
    return from + d * t;
  };
  transform().localPosition = fromPosition_ + (toPosition - fromPosition_) * t;
  transform().localRotation =
      Quaternion::Euler(angle(fromRotation_.x, toRotation.x), angle(fromRotation_.y, toRotation.y),
                        angle(fromRotation_.z, toRotation.z));
  if (t < 1.0f) return;
  // Cleared before the calls run, so a state that one of them plays is kept.
  playing_ = -1;
  if (currentState == eventState)
    for (const BoundCall& call : onFinished) call.Invoke();
}

}  // namespace gb
