// A direction marker pair: leaving this volume shows the first marker and hides the second.
#pragma once

#include "parking/MarkerSwitch.h"

namespace gb {

class UpPosition : public MarkerSwitch<0> {
 public:
  static void Bind(ClassBinder<UpPosition>& b) { BindMarkers(b); }
};

}  // namespace gb
