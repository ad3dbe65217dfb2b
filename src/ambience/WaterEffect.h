// Scrolling water: the surface's texture slides sideways at `speed` texture widths per second of
// the game's scaled time, so it stands still while the time scale is 0.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace gb {

class WaterEffect : public Component {
 public:
  float speed = 0.1f;
  Ref<MeshRenderer> rend;

  void Start() override;
  void Update() override;

  static void Bind(ClassBinder<WaterEffect>& b) {
    b.field("speed", &WaterEffect::speed);
    b.field("rend", &WaterEffect::rend);
  }
};

}  // namespace gb
