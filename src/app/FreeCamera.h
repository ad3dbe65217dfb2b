// The level designers' preview camera (--free-camera): in every scene that loads, the screen's
// camera leaves whatever drove it (the chase view) and takes the axis mover instead, so the
// arrow keys fly it over the course: left and right turn it, up and down move it along its view.
// Players never see it: only the command line switches it on.
#pragma once

#include "platform/engine/EngineSystem.h"

namespace gb {

class FreeCamera : public EngineSystem {
 public:
  void OnSceneLoaded(Scene& scene) override;
};

}  // namespace gb
