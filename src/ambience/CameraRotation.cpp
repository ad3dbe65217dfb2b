/*
 * Yaws the object by Speed times the unscaled frame time: 30 over 0.02 s gives 0.6 degrees.
 */
#include "ambience/CameraRotation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace gb {

void CameraRotation::LateUpdate() {
  transform().Rotate({0, Speed * static_cast<float>(time().unscaledDeltaTime()), 0});
}

}  // namespace gb
