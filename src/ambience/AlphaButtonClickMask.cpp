#include "ambience/AlphaButtonClickMask.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/RectTransform.h"

namespace gb {

void AlphaButtonClickMask::Start() {
  _image = gameObject().GetComponent<Image>();
  if (!_image || _image->sprite.empty()) {
    log::error(gameObject().name + ": AlphaButtonClickMask: " + kUnreadable);
    return;
  }
  std::string failure;
  pixels_ = TextureLibrary::Of(engine()).Readable(_image->sprite, failure);
  if (!pixels_) {
    log::error(gameObject().name + ": AlphaButtonClickMask: " + failure);
    log::error(gameObject().name + ": AlphaButtonClickMask: " + kUnreadable);
  }
}

bool AlphaButtonClickMask::IsRaycastLocationValid(Vector2 sp, const Rect& rect) const {
  // Without pixels the whole rectangle takes the pointer, as an unmasked image does.
  if (!pixels_ || pixels_->empty()) return true;
  if (rect.width <= 0 || rect.height <= 0) return false;
  auto* layout = gameObject().GetComponent<RectTransform>();
  Vector2 pivot = layout ? layout->pivot : Vector2{0.5f, 0.5f};
  // The point from the pivot with y up, as the picture's rows count from the bottom.
  float lx = sp.x - (rect.x + pivot.x * rect.width);
  float ly = (rect.y + pivot.y * rect.height) - sp.y;
  float nx = 1 + lx / rect.width, ny = 1 + ly / rect.height;
  // A sprite covers its whole texture, so the sprite's rectangle maps n straight onto (u, v).
  return SampleAlpha(*pixels_, nx, ny) > kAlphaThreshold;
}

float AlphaButtonClickMask::SampleAlpha(const TextureData& texture, float u, float v) {
  float x = u * texture.width - 0.5f, y = (1 - v) * texture.height - 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto alpha = [&](int px, int py) {
    px = std::clamp(px, 0, texture.width - 1);
    py = std::clamp(py, 0, texture.height - 1);
    return texture.at(px, py)[3] / 255.0f;
  };
  float top = alpha(x0, y0) + (alpha(x0 + 1, y0) - alpha(x0, y0)) * fx;
  float bottom = alpha(x0, y0 + 1) + (alpha(x0 + 1, y0 + 1) - alpha(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace gb
