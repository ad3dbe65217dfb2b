// Sets the rendering quality level from the device's memory when its scene starts; it leaves
// the device class of the ads start-up alone.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class ChangeQualitySetting : public Component {
 public:
  void Start() override;

  static void Bind(ClassBinder<ChangeQualitySetting>&) {}
};

}  // namespace gb
