// The race clock on the HUD: the time since the start signal, from "0:00.00".
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace gb {

class CountDown : public Component {
 public:
  Ref<Text> TimerText;
  /// Engine time (scaled seconds) the clock counts from: the race's start signal.
  float startTime = 0;

  void Start() override;
  void Update() override;

  static void Bind(ClassBinder<CountDown>& b) {
    b.field("TimerText", &CountDown::TimerText);
    b.field("startTime", &CountDown::startTime);
  }
};

}  // namespace gb
