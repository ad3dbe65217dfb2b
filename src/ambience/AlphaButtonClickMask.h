// Makes a UI image take pointers only where its picture is opaque (the pedals, the steering
// wheel, round buttons): a press on a transparent corner goes to whatever lies underneath. The
// picture's pixels are read once when the scene starts; the point under the pointer is mapped
// into them from the image's pivot, which must be its top-right corner for the mapping to cover
// the whole picture (lay the masked images out with "pivot": [1, 0]).
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastFilter.h"

namespace gb {

struct TextureData;

class AlphaButtonClickMask : public Component, public RaycastFilter {
 public:
  /// Alpha a touch must beat to hit the picture.
  static constexpr float kAlphaThreshold = 0.1f;
  static constexpr const char* kUnreadable =
      "This script need an Image with a readbale Texture2D to work.";

  Ref<Image> _image;

  void Start() override;
  /// Whether a pointer at `sp` (screen pixels) hits the opaque part of the picture laid out at
  /// `rect`.
  bool IsRaycastLocationValid(Vector2 sp, const Rect& rect) const override;

  /// The alpha of `texture` at (u, v) (0..1, v up from the bottom row), filtered bilinearly
  /// between the four nearest pixel centres and clamped at the edges.
  static float SampleAlpha(const TextureData& texture, float u, float v);

  static void Bind(ClassBinder<AlphaButtonClickMask>& b) {
    b.field("_image", &AlphaButtonClickMask::_image);
  }

 private:
  const TextureData* pixels_ = nullptr;  // owned by the texture library, kept for the run
};

}  // namespace gb
