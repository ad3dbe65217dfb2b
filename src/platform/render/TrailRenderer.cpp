/*
 * Drops expired points from the front of the queue, then appends the object's position at the
 * back, so the oldest is always in front and expiry stops at the first live point.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace gb {

float TrailRenderer::Fade(const TrailPoint& p) const {
  if (lifeTime <= 0) return 0;
  // With a life of 5 s, a point 2 s old gives 0.6.
  double age = time().time() - p.time;
  return std::clamp(1.0f - static_cast<float>(age) / lifeTime, 0.0f, 1.0f);
}

void TrailRenderer::LateUpdate() {
  double now = time().time();
  while (!points_.empty() && now - points_.front().time >= lifeTime) points_.pop_front();
  // The oldest surviving point may have lost the one it joined; it starts what is left.
  if (!points_.empty()) points_.front().startsSegment = true;
  if (emitting) {
    Vector3 here = transform().position();
    bool fresh = !wasEmitting_ || points_.empty();
    // `fresh` is tested first, so back() is not called on an empty queue.
    if (fresh || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
      points_.push_back({here, now, fresh});
      if (points_.size() > kMaxPoints) {
        points_.pop_front();
        points_.front().startsSegment = true;
      }
    }
  }
  wasEmitting_ = emitting;
}

}  // namespace gb
