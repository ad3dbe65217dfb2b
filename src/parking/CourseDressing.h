// The parking lot round the running course: kerbs, lamp posts, trees and buildings laid out
// round the course's own footprint (DressingLayout, tuned by data/parking_dressing.json), and
// the street behind the lot moved north when the course would reach it. The pieces are the
// dressing_* models of data/models/; they are merged once per course into one mesh per look
// under this object, so the lot costs a few draws however many trees it has, and nothing runs
// per frame. The dressing is scenery only: no colliders.
#pragma once

#include <string>
#include <vector>

#include "parking/DressingLayout.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class CourseDressing : public Component {
 public:
  std::string tuning = "parking_dressing.json";  ///< under the data folder
  /// The showcase pivots that circle the parked vehicle; their cameras' distance from them is
  /// kept clear round the bay.
  std::vector<Ref<GameObject>> showcases;
  /// What makes up the street (its surface, its spawner, its cars), moved north together.
  std::vector<Ref<GameObject>> road;

  /// Dresses the lot for `course` of level `level`, once per scene. A fault in
  /// the tuning, or a model it names that cannot be read, throws DataError naming the file and
  /// the field.
  void Dress(const ParkingCourse& course, int level);
  /// How far the showcase cameras circle from their pivots, on the ground, m.
  float ShowcaseReach() const;
  const DressingLayout& layout() const { return layout_; }

  static void Bind(ClassBinder<CourseDressing>& b) {
    b.field("tuning", &CourseDressing::tuning);
    b.field("showcases", &CourseDressing::showcases);
    b.field("road", &CourseDressing::road);
  }

 private:
  void Merge(int level);

  DressingLayout layout_;
  float roadShift_ = 0;  // how far the road objects have been moved so far
};

}  // namespace gb
