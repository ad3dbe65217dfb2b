// The finish gate's volume. The player's vehicle entering it starts the finish sequence once (its
// box collider goes off): in real time, 0.2 s, voice cue 3, 0.8 s, then the level of the stored
// mode completes. The same gate serves the parking scene.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace gb {

class ModeController;

class CompleteOffroad : public Component {
 public:
  static constexpr int kFinishCue = 3;
  static constexpr double kCueDelaySeconds = 0.2;
  static constexpr double kCompleteDelaySeconds = 0.8;

  void OnTriggerEnter(Collider& other) override;
  Routine FinishSequence();

  static void Bind(ClassBinder<CompleteOffroad>&) {}

 private:
  ModeController* NamedMode();
};

}  // namespace gb
