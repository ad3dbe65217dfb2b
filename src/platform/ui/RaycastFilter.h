// A UI component that may refuse a pointer at a point of its rectangle (a round button, the
// unfilled part of a radial image): the pointer then goes to what lies underneath.
#pragma once

#include "platform/ui/UiTypes.h"

namespace gb {

class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Rect& rect) const = 0;
};

}  // namespace gb
