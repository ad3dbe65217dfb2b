// Where the parking lot's dressing stands round one course: the kerb just outside the course's
// footprint, lamp posts along it, a band of trees beyond and buildings further out, and how far
// the street behind the lot moves north to clear the course. Drawn from a random stream seeded
// by the level, so a course is dressed the same way on every run, with or without a window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "parking/CourseFootprint.h"
#include "parking/DressingTuning.h"
#include "parking/ParkingCourse.h"

namespace gb {

struct DressingPiece {
  std::string model;
  Vector3 position;  ///< on the ground
  float yaw = 0;     ///< degrees; the model's -z side faces the course
  Vector3 scale{1, 1, 1};
  float radius = 0;  ///< of the ground it covers round `position`, m
};

struct DressingLayout {
  std::vector<DressingPiece> pieces;
  float roadShift = 0;  ///< metres the street moves north of where the scene puts it
  float roadZ = 0;      ///< its centre line then

  /// Lays out the dressing of `course` (level `level`). `radiusOf` gives the ground radius of a
  /// model at scale 1 round its origin; `showcaseReach` how far the showcase camera circles
  /// from the bay's centre.
  static DressingLayout Plan(const ParkingCourse& course, int level, const DressingTuning& tuning,
                             float showcaseReach,
                             const std::function<float(const std::string&)>& radiusOf);
};

}  // namespace gb
