#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/render/TextureLibrary.h"

namespace gb {

void Camera::Awake() {
  if (targetTexture.empty()) return;
  // A target of no size would make an incomplete framebuffer; 4096 keeps a typo from
  // allocating hundreds of megabytes.
  targetWidth = std::clamp(targetWidth, 1, 4096);
  targetHeight = std::clamp(targetHeight, 1, 4096);
  TextureLibrary::Of(engine()).DeclareRenderTexture(targetTexture, targetWidth, targetHeight);
}

}  // namespace gb
