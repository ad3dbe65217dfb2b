// A beacon: its light and flare alternate each second between the light's scene intensity with a
// bright flare and a dim glow, starting bright. It blinks on scaled time, so it stops while the
// game's time scale is 0.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"

namespace gb {

class LightBlink : public Component {
 public:
  static constexpr double kPeriodSeconds = 1.0;
  static constexpr float kDimIntensity = 0.1f;
  static constexpr float kBrightFlare = 0.1f;
  static constexpr float kDimFlare = 0.01f;

  bool isBlink = true;
  Ref<Light> light;
  Ref<LensFlare> flare;
  float tempintensity = 0;

  void Start() override;
  /// One blink step: to the scene intensity and a visible flare, or to the dim glow.
  void BlinkLight();

  static void Bind(ClassBinder<LightBlink>& b) {
    b.field("isBlink", &LightBlink::isBlink);
    b.field("light", &LightBlink::light);
    b.field("flare", &LightBlink::flare);
    b.field("tempintensity", &LightBlink::tempintensity);
    b.op("BlinkLight", &LightBlink::BlinkLight);
  }
};

}  // namespace gb
