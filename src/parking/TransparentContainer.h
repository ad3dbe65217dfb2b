// A container the course drives through: see-through while the player is inside, so the driver
// can watch the vehicle; its own look comes back on the way out.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class TransparentContainer : public Component {
 public:
  Ref<MeshRenderer> TransContainer;
  Color Trans_Material{0.6f, 0.8f, 1.0f, 0.3f};
  Color temp;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Bind(ClassBinder<TransparentContainer>& b) {
    b.field("TransContainer", &TransparentContainer::TransContainer);
    b.field("Trans_Material", &TransparentContainer::Trans_Material);
    b.field("temp", &TransparentContainer::temp);
  }
};

}  // namespace gb
