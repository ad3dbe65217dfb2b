// What the wheels throw up: dust behind the vehicle while it drives on dirt, and spray where a
// wheel runs through water. It asks the offroad level what lies under each wheel.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace gb {

class WheelSpray : public Component {
 public:
  /// Below this speed the wheels throw nothing up (km/h).
  static constexpr float kDustSpeed = 8;
  static constexpr float kSplashSpeed = 3;

  Ref<ParticleSystem> dust;
  Ref<ParticleSystem> splash;

  /// Adds the two emitters as children of the vehicle, stopped.
  void Awake() override;
  void Update() override;

  static void Bind(ClassBinder<WheelSpray>& b) {
    b.field("dust", &WheelSpray::dust);
    b.field("splash", &WheelSpray::splash);
  }
};

}  // namespace gb
