// A speedometer for the display: writes the speed of the vehicle the player drives, in whole
// km/h, into the label on the same object, forwards and in reverse alike.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class SpeedReadout : public Component {
 public:
  void Update() override;

  static void Bind(ClassBinder<SpeedReadout>&) {}
};

}  // namespace gb
