// Dresses an energy countdown label: while the meter is full the label still holds the full
// meter's text, but a "00:00:00" beside a full count reads as a stopped clock, so the label is
// hidden and `fullTag` (a short "Full" badge) shows in its place. Only what is drawn changes; the
// label's text stays what the energy meter wrote.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class EnergyTimerLook : public Component {
 public:
  Ref<GameObject> fullTag;  ///< shown instead of the countdown while the meter is full

  void LateUpdate() override;

  static void Bind(ClassBinder<EnergyTimerLook>& b) {
    b.field("fullTag", &EnergyTimerLook::fullTag);
  }
};

}  // namespace gb
