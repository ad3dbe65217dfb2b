// The keyboard and gamepad way to the gear lever: a key for drive and one for reverse move the
// lever's bar as a drag would, so the lever shows the gear and runs its own handler.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class GearLeverKeys : public Component {
 public:
  std::vector<std::string> driveKeys{"e", "gamepad rightshoulder"};
  std::vector<std::string> reverseKeys{"q", "gamepad leftshoulder"};
  /// Where reverse puts the bar: the far end, a position the lever reads as reverse.
  float reverseValue = 1;

  /// Moves the lever to drive or to reverse (the keys' work, bound for scripts too).
  void Drive();
  void Reverse();

  void Update() override;

  static void Bind(ClassBinder<GearLeverKeys>& b) {
    b.field("driveKeys", &GearLeverKeys::driveKeys);
    b.field("reverseKeys", &GearLeverKeys::reverseKeys);
    b.field("reverseValue", &GearLeverKeys::reverseValue);
    b.op("Drive", &GearLeverKeys::Drive);
    b.op("Reverse", &GearLeverKeys::Reverse);
  }

 private:
  void MoveTo(float value);
};

}  // namespace gb
