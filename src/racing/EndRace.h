// The finish line's trigger volume: the first vehicle through it decides the race, the
// player's ("Player") a win, the opponent's ("AI") a loss; anything else passes unnoticed.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class EndRace : public Component {
 public:
  int count = 0;

  void OnTriggerEnter(Collider& other) override;
  void Finish(bool playerWin);

  static void Bind(ClassBinder<EndRace>& b) {
    b.field("count", &EndRace::count);
    b.op("Finish", &EndRace::Finish);
  }
};

}  // namespace gb
