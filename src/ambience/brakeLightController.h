// Holds the offroad vehicle's brake-light flares; the offroad level controller switches entries
// 0 and 1 with its automatic brake. The scene's one copy registers itself when created.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace gb {

class brakeLightController : public Component {
 public:
  static inline Ref<brakeLightController> instance;

  /// The flares (their objects); entries 0 and 1 are the vehicle's two brake lights.
  std::vector<Ref<GameObject>> BrakeLights;

  void Awake() override { instance = this; }
  /// Switches flares 0 and 1 on or off.
  void SetBrakeLights(bool on);

  static void Bind(ClassBinder<brakeLightController>& b) {
    b.field("BrakeLights", &brakeLightController::BrakeLights);
  }
};

}  // namespace gb
