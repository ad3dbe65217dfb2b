/*
 * Runs a controller's states one at a time through clip bindings on the owning object. Setting a
 * controller builds one binding per state and enters the default state; until then state_ is null
 * and Update does nothing. Update first lets a pending trigger change the state, then advances the
 * clip time, poses the object and fires the events passed. An event can call back into this
 * component, so the state may change in the middle of an advance.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace gb {

void Animator::Load() {
  if (controller_ || controller.empty() || loaded_ == controller) return;
  // Noted before the read, so the call from Start does not retry a name that failed in Awake.
  loaded_ = controller;
  try {
    SetController(AnimatorController::Load(engine().dataDir().string(), controller));
  } catch (const AnimationDataError& e) {
    // The object stays where the scene put it; the rest of the scene runs on.
    log::error(std::string("animator of '") + gameObject().name + "': " + e.what());
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  bindings_.clear();
  state_ = nullptr;
  if (!controller_) return;
  bindings_.reserve(controller_->states.size());
  std::string where =
      "animator controller '" + controller_->name + "' on '" + gameObject().name + "'";
  for (const AnimatorState& s : controller_->states)
    bindings_.emplace_back(s.clip, &gameObject(), engine(), where + ", state '" + s.name + "'");
  // Find's result is used unchecked: the default state must be one of the states, which Parse
  // ensures for files.
  Enter(*controller_->Find(controller_->defaultState));
}

void Animator::SetTrigger(std::string trigger) {
  // Setting a trigger twice before it is used still causes one transition.
  if (!HasTrigger(trigger)) triggers_.push_back(std::move(trigger));
}

void Animator::ResetTrigger(std::string trigger) { std::erase(triggers_, trigger); }

bool Animator::HasTrigger(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::Play(std::string state) {
  if (!controller_) return;
  const AnimatorState* s = controller_->Find(state);
  if (!s) {
    log::warning("animator of '" + gameObject().name + "' has no state '" + state + "'");
    return;
  }
  // Asking for the state that already plays changes nothing: the barrier asks every step.
  if (s != state_) Enter(*s);
}

void Animator::Enter(const AnimatorState& state) {
  state_ = &state;
  // The state must lie inside controller_->states: its offset there picks the binding, so the
  // third state gives index 2 and bindings_[2].
  stateIndex_ = static_cast<size_t>(&state - controller_->states.data());
  currentState = state.name;
  time_ = 0;
  eventsFrom_ = -1;
  normalizedTime = 0;
}

bool Animator::TakeTransition() {
  for (const AnimatorTransition& t : controller_->transitions) {
    // The first match in list order wins, and a trigger that matches nothing stays pending for a
    // later state.
    if ((t.from != "Any" && t.from != state_->name) || !HasTrigger(t.trigger)) continue;
    ResetTrigger(t.trigger);
    Enter(*controller_->Find(t.to));
    return true;
  }
  return false;
}

void Animator::Update() {
  if (!state_) return;
  TakeTransition();
  double dt = unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
  Advance(static_cast<float>(dt) * speed * state_->speed);
}

void Animator::Advance(float dt) {
  const ClipBinding& binding = bindings_[stateIndex_];
  const AnimationClip& clip = state_->clip;
  const AnimatorState* playing = state_;
  time_ += dt;
  // A loop of zero length takes the path below, as subtracting its length would never end the
  // rounds.
  if (clip.loop && clip.length > 0) {
    // Each completed round fires its events; the events at 0 belong to the first round only.
    while (time_ >= clip.length) {
      binding.FireEvents(eventsFrom_, clip.length);
      if (state_ != playing) return;  // an event moved the animator on
      time_ -= clip.length;
      eventsFrom_ = 0;
    }
    binding.FireEvents(eventsFrom_, time_);
    eventsFrom_ = time_;
    normalizedTime = time_ / clip.length;
    binding.Apply(time_);
    return;
  }
  float t = std::min(time_, clip.length);
  binding.Apply(t);
  binding.FireEvents(eventsFrom_, t);
  eventsFrom_ = t;
  if (state_ != playing) return;
  normalizedTime = clip.length > 0 ? t / clip.length : 1;
  // Time beyond the clip's end is dropped, since Enter starts the next state at 0.
  if (time_ >= clip.length && !state_->next.empty()) Enter(*controller_->Find(state_->next));
}

}  // namespace gb
