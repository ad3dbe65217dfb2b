// Plays an animator controller on its object: the current state's clip moves the object and
// its children, triggers move it to other states, events call bound operations by name.
// Switched off (enabled = false) it holds the pose it has, as the race does to hand the
// vehicles to physics. The controller comes from data/anim/<controller>.json, or from code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Animator : public Component {
 public:
  std::string controller;  ///< the file name under data/anim/, without .json
  float speed = 1;
  /// Menu pulses keep going while the game is paused; they run on real time.
  bool unscaledTime = false;
  /// The state playing now, and how far into its clip (0 to 1; beyond 1 for a loop's rounds).
  std::string currentState;
  float normalizedTime = 0;

  /// Uses `c` instead of the file named by `controller`; takes effect at once.
  void SetController(std::shared_ptr<const AnimatorController> c);
  void SetTrigger(std::string trigger);
  void ResetTrigger(std::string trigger);
  /// Jumps to `state` from its start, whatever plays now; unknown names are ignored with a warning.
  void Play(std::string state);
  bool IsInState(std::string_view state) const { return currentState == state; }
  bool HasTrigger(std::string_view trigger) const;

  void Awake() override { Load(); }
  void Start() override { Load(); }  // a controller named after the component was added
  void Update() override;

  static void Bind(ClassBinder<Animator>& b) {
    b.field("controller", &Animator::controller);
    b.field("speed", &Animator::speed);
    b.field("unscaledTime", &Animator::unscaledTime);
    b.field("currentState", &Animator::currentState);
    b.field("normalizedTime", &Animator::normalizedTime);
    b.op("SetTrigger", &Animator::SetTrigger);
    b.op("ResetTrigger", &Animator::ResetTrigger);
    b.op("Play", &Animator::Play);
  }

 private:
  void Load();
  void Enter(const AnimatorState& state);
  void Advance(float dt);
  bool TakeTransition();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ClipBinding> bindings_;  // one per state, in the controller's order
  const AnimatorState* state_ = nullptr;
  size_t stateIndex_ = 0;
  float time_ = 0;
  float eventsFrom_ = -1;  // events after this clip time are still due in the current round
  std::vector<std::string> triggers_;
  std::string loaded_;  // the controller name last read, so a bad file is reported once
};

}  // namespace gb
