// One parking course as its level file describes it (data/levels/parking/NN.json): the start
// pose, the bay, the obstacles and props, and the recorded solution that drives it. The builder
// turns it into objects under the level's course object when the scene starts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/CourseSolution.h"
#include "platform/engine/Math.h"

namespace gb {

class GameObject;
class Scene;

struct CoursePiece {
  /// cone, wall, kerb, barrier, parked, ramp, deck, stopBarrier, lift, container, markers, line,
  /// hint
  std::string kind;
  Vector3 position{};  ///< ground point under the piece's centre (y is the ground height)
  float yaw = 0;       ///< degrees about the vertical axis
  Vector3 size{};      ///< full extents, m; each kind has a default
  float pitch = 0;     ///< ramps only: tilt in degrees
  float rise = 0;      ///< lifts only: how far the platform climbs, m
  /// hints only: the `Tutorial` hint operation the vehicle's arrival calls with true
  std::string hint;
};

struct ParkingCourse {
  std::string name;
  Vector3 startPosition{};
  float startYaw = 0;
  Vector3 bayPosition{};
  float bayYaw = 0;  ///< the bay's long axis, pointing from its mouth into it
  Vector3 baySize{3.2f, 0, 6.5f};
  std::vector<CoursePiece> pieces;
  std::vector<SolutionPoint> solution;
};

/// The file of level `level` (1..30) under `dataDir`.
std::filesystem::path CourseFile(const std::filesystem::path& dataDir, int level);
/// Reads and checks a course; a fault throws DataError naming the file, the item and the field,
/// and what was expected.
ParkingCourse LoadCourse(const std::filesystem::path& file);
ParkingCourse ParseCourse(const std::string& text, const std::string& file);

/// Builds the course's pieces and bay as children of `root`. The bay is named "Bay", its
/// trigger "BayTrigger"; obstacles carry FailedStatus.
void BuildCourse(Scene& scene, GameObject& root, const ParkingCourse& course);

}  // namespace gb
