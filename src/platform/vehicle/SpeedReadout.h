// A speedometer for the display: writes the speed of the vehicle the player drives, in whole
// km/h or mph as the speed-unit setting says, into the label on the same object, forwards and in
// reverse alike, and the unit's name into `unitLabel` when it has one.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace gb {

class SpeedReadout : public Component {
 public:
  Ref<Text> unitLabel;  ///< "km/h" or "mph"; optional

  void Update() override;

  static void Bind(ClassBinder<SpeedReadout>& b) { b.field("unitLabel", &SpeedReadout::unitLabel); }
};

}  // namespace gb
