// The engine loop of the player's vehicle: sits next to an AudioSource and sets its pitch from
// the engine's revolutions every frame, low at idle and high at the red line, so the player
// hears the engine rev, pull through the gears and drop back when shifting.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class EngineSound : public Component {
 public:
  float idlePitch = 0.8f;     ///< pitch at the engine's idle revolutions
  float redlinePitch = 2.2f;  ///< pitch at its red line
  /// The pitch given to the source in the latest frame (1 until a vehicle is driven).
  float pitch = 1;

  /// The pitch for `rpm` on an engine that idles at `idleRpm` and cuts at `redlineRpm`.
  float PitchFor(float rpm, float idleRpm, float redlineRpm) const;

  void Update() override;

  static void Bind(ClassBinder<EngineSound>& b) {
    b.field("idlePitch", &EngineSound::idlePitch);
    b.field("redlinePitch", &EngineSound::redlinePitch);
    b.field("pitch", &EngineSound::pitch);
  }
};

}  // namespace gb
