// A coloured (optionally sprite-textured) rectangle: panels, bars, icons. Filled images show a
// part of themselves, from the left (horizontal) or as a sector of a turn (radial: from its
// origin, clockwise or anticlockwise, twelve o'clock unless moved; a round image's sector stays
// inside its circle; a ring leaves its middle out); the hidden part lets pointers through.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/UiTypes.h"

namespace gb {

enum class FillMethod { None, Horizontal, Radial360 };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"None", "Horizontal", "Radial360"};
};

class Image : public Component, public RaycastFilter {
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;  ///< a texture name; empty for a plain colour
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  /// Radial fill: where the sector starts, in turns clockwise from twelve o'clock, and which way
  /// it grows from there.
  float fillOrigin = 0;
  bool fillClockwise = true;
  bool raycastTarget = true;
  float cornerRadius = 0;  ///< in reference pixels
  /// A round image shows only the ring outside this share of its radius (0: the whole disc),
  /// so a dial's bands cost only their own pixels.
  float ringInner = 0;

  /// Whether the point (0..1 across the rectangle, 0,0 top left) lies in the shown part.
  bool FilledAt(Vector2 unit) const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Rect& rect) const override;

  static void Bind(ClassBinder<Image>& b) {
    b.field("color", &Image::color);
    b.field("sprite", &Image::sprite);
    b.field("fillMethod", &Image::fillMethod);
    b.field("fillAmount", &Image::fillAmount);
    b.field("fillOrigin", &Image::fillOrigin);
    b.field("fillClockwise", &Image::fillClockwise);
    b.field("raycastTarget", &Image::raycastTarget);
    b.field("cornerRadius", &Image::cornerRadius);
    b.field("ringInner", &Image::ringInner);
  }
};

}  // namespace gb
