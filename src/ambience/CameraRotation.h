// A display object that keeps turning about its own up axis (the garage turntable). It turns on
// real time, so it goes on turning while the game is paused or the menu holds the time scale at 0.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class CameraRotation : public Component {
 public:
  float Speed = 0;  ///< degrees per second

  void LateUpdate() override;

  static void Bind(ClassBinder<CameraRotation>& b) { b.field("Speed", &CameraRotation::Speed); }
};

}  // namespace gb
