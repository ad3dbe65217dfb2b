// The other half of a direction marker pair: leaving this volume shows the second marker and
// hides the first.
#pragma once

#include "parking/MarkerSwitch.h"

namespace gb {

class DownPosition : public MarkerSwitch<1> {
 public:
  static void Bind(ClassBinder<DownPosition>& b) { BindMarkers(b); }
};

}  // namespace gb
