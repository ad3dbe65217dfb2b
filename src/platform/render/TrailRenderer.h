// A ribbon behind a moving object (skid marks): it writes down its object's world position
// after every frame's updates while `emitting`, and each point fades and goes after `time`
// seconds of game time. Stopping and starting again leaves a gap instead of joining the ends.
// The effects renderer draws it.
#pragma once

#include <deque>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTypes.h"

namespace gb {

struct TrailPoint {
  Vector3 position;
  double time = 0;             ///< game time it was written down
  bool startsSegment = false;  ///< not joined to the point before it
};

class TrailRenderer : public Component {
 public:
  /// A trail never holds more points; the oldest go first.
  static constexpr size_t kMaxPoints = 512;

  bool emitting = true;
  float lifeTime = 5;  ///< "time": seconds a point stays
  float width = 0.3f;  ///< m
  Color color{0.1f, 0.1f, 0.1f, 0.8f};
  float minVertexDistance = 0.1f;  ///< m the object moves before a new point is written

  const std::deque<TrailPoint>& points() const { return points_; }
  void Clear() { points_.clear(); }
  /// How much of its colour's alpha a point still has: 1 when new, 0 when it goes.
  float Fade(const TrailPoint& p) const;

  void LateUpdate() override;

  static void Bind(ClassBinder<TrailRenderer>& b) {
    b.field("emitting", &TrailRenderer::emitting);
    b.field("time", &TrailRenderer::lifeTime);
    b.field("width", &TrailRenderer::width);
    b.field("color", &TrailRenderer::color);
    b.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.op("Clear", &TrailRenderer::Clear);
  }

 private:
  std::deque<TrailPoint> points_;
  bool wasEmitting_ = false;
};

}  // namespace gb
