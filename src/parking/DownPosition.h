// The other half of a direction marker pair: leaving this volume shows the second marker.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class DownPosition : public Component {
 public:
  std::vector<Ref<GameObject>> PosShow;
  void OnTriggerExit(Collider& other) override;
  static void Bind(ClassBinder<DownPosition>& b) { b.field("PosShow", &DownPosition::PosShow); }
};

}  // namespace gb
