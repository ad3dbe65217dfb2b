// The ground a parking course needs kept clear: the convex outline round everything the player
// drives past or parks in (the start, the bay, every piece with its size, the recorded
// solution's points, the circle the end-of-level showcase camera turns on), pushed out by a
// margin. Everything is on the ground plane: y is ignored. The outline is convex with round
// corners, so a point `d` metres out along its normal is `d` metres from it everywhere, which
// lets the dressing lay rows at an even distance round any course.
#pragma once

#include <vector>

#include "parking/ParkingCourse.h"
#include "platform/engine/Math.h"

namespace gb {

class CourseFootprint {
 public:
  /// The outline round `points` (at least one), `margin` metres out.
  CourseFootprint(const std::vector<Vector3>& points, float margin);
  /// The course's footprint, with keep-clear circles of `showcaseReach` metres round its bay and
  /// `chaseReach` metres round its start.
  static CourseFootprint Of(const ParkingCourse& course, float margin, float showcaseReach,
                            float chaseReach);

  /// How far `p` lies outside the outline, in metres; negative inside it.
  float Distance(Vector3 p) const;
  /// The length of the outline pushed `beyond` metres further out.
  float Perimeter(float beyond) const;

  struct OutlinePoint {
    Vector3 position;  ///< on the ground
    Vector3 outward;   ///< unit normal, away from the course
  };
  /// The point `s` metres along the outline pushed `beyond` metres out (wrapping round), starting
  /// at the same place whatever `beyond` is.
  OutlinePoint At(float s, float beyond) const;
  /// The furthest north (+z) the outline reaches.
  float North() const;

  const std::vector<Vector3>& hull() const { return hull_; }
  float margin() const { return margin_; }

 private:
  std::vector<Vector3> hull_;     // counter-clockwise seen from above (x right, z up the page)
  std::vector<Vector3> normals_;  // outward normal of the edge from hull_[i] to hull_[i + 1]
  std::vector<float> edges_;      // length of that edge
  std::vector<float> turns_;      // radians the outline turns at hull_[i + 1]
  float margin_;
};

}  // namespace gb
