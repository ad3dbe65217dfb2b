// A direction marker pair: leaving this volume shows the first marker and hides the second.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class UpPosition : public Component {
 public:
  std::vector<Ref<GameObject>> PosShow;
  void OnTriggerExit(Collider& other) override;
  static void Bind(ClassBinder<UpPosition>& b) { b.field("PosShow", &UpPosition::PosShow); }
};

/// Shows `shown` and hides `hidden` of a marker pair when the player leaves a marker volume.
void SwitchMarkers(std::vector<Ref<GameObject>>& pair, size_t shown, size_t hidden, Collider& other);

}  // namespace gb
