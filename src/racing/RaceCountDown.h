// The calls the intro timeline and the countdown animation make at their moments: the intro's
// end, the wheels coming to rest, and the end of the countdown, which starts the race.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class RaceCountDown : public Component {
 public:
  void Timeline();
  void Tyre();
  void FinishCountDown();

  static void Bind(ClassBinder<RaceCountDown>& b) {
    b.op("Timeline", &RaceCountDown::Timeline);
    b.op("Tyre", &RaceCountDown::Tyre);
    b.op("FinishCountDown", &RaceCountDown::FinishCountDown);
  }
};

}  // namespace gb
