#include "platform/render/LensFlare.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/CameraView.h"

namespace gb {

std::optional<Vector3> LensFlare::ScreenPosition(const CameraView& view) const {
  if (!isActiveAndEnabled() || drawnSize() <= 0 || color.a <= 0) return std::nullopt;
  std::optional<Vector3> p = view.ToScreen(transform().position());
  // The centre decides: a light whose point is off the screen or past the far plane shows no
  // glow, even if the sprite around it would reach into the picture.
  if (!p || std::abs(p->x) > 1 || std::abs(p->y) > 1 || p->z > 1) return std::nullopt;
  return p;
}

}  // namespace gb
