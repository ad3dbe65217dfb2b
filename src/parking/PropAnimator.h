// The animations of the course props (barrier arm, lift ride): named states that move the object
// to a local pose over some seconds. A trigger plays the state of the same name; when the state
// named `eventState` ends, its `onFinished` calls run, as an animation event would.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/BoundCall.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace gb {

class PropAnimator : public Component {
 public:
  std::vector<std::string> stateNames;
  std::vector<Vector3> statePositions;  ///< local position at the end of each state
  std::vector<Vector3> stateRotations;  ///< local Euler angles at the end of each state
  std::vector<float> stateSeconds;      ///< how long each state takes to get there
  std::string eventState;
  std::vector<BoundCall> onFinished;
  /// The state playing or last played (runtime).
  std::string currentState;

  void Play(std::string state);
  void SetTrigger(std::string trigger) { Play(std::move(trigger)); }
  void Update() override;

  static void Bind(ClassBinder<PropAnimator>& b) {
    b.field("stateNames", &PropAnimator::stateNames);
    b.field("statePositions", &PropAnimator::statePositions);
    b.field("stateRotations", &PropAnimator::stateRotations);
    b.field("stateSeconds", &PropAnimator::stateSeconds);
    b.field("eventState", &PropAnimator::eventState);
    b.field("onFinished", &PropAnimator::onFinished);
    b.field("currentState", &PropAnimator::currentState);
    b.op("Play", &PropAnimator::Play);
    b.op("SetTrigger", &PropAnimator::SetTrigger);
  }

 private:
  int playing_ = -1;
  float elapsed_ = 0;
  Vector3 fromPosition_{};
  Vector3 fromRotation_{};
};

}  // namespace gb
