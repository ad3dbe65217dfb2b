// One offroad course as its level file describes it (data/levels/offroad/NN.json): the ground
// (a grid of heights shaped by hills, dips, ridges, ditches and washboard, with dirt, mud and
// rock patches of their own grip), the start and the finish gate, water, fall-off volumes, props
// and bridges, and the recorded solution that drives it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/CourseSolution.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTypes.h"

namespace gb {

/// A shape added to the ground's height.
struct TerrainFeature {
  /// hill (a bell, negative height for a dip), ridge (a raised band between two points, negative
  /// height for a ditch), washboard (low waves across a band)
  std::string kind;
  Vector3 from{}, to{};  ///< hill: its centre is `from`; ridge, washboard: the band's axis
  float radius = 10;     ///< hill: where it meets the ground; ridge, washboard: half-width
  float height = 1;      ///< m; washboard: wave amplitude
  float edge = 4;        ///< ridge, washboard: the width of the flank on each side and end, m
  float spacing = 3;     ///< washboard: wave length, m
};

/// A patch of ground with its own surface, painted over the grass.
struct SurfacePatch {
  std::string surface;          ///< dirt, mud, rock, asphalt, grass
  std::vector<Vector3> points;  ///< one point: a round patch; more: a strip along them
  float width = 6;              ///< strip width, or round patch diameter, m
};

struct CourseWater {
  Vector3 position{};  ///< centre on the ground plane
  Vector2 size{10, 10};
  float level = 0;  ///< height of the surface, m
  float yaw = 0;
};

struct CourseVolume {
  Vector3 position{};  ///< centre
  Vector3 size{4, 4, 4};
  float yaw = 0;
};

struct CourseObject {
  /// rock, tree, fence, bridge, beacon, sign
  std::string kind;
  Vector3 position{};  ///< on the ground unless y is given (then hasHeight)
  bool hasHeight = false;
  float yaw = 0;
  Vector3 size{};  ///< each kind has a default
  /// bridges: the deck runs from `position` to `to`, at the ground heights there unless given
  Vector3 to{};
  bool toHasHeight = false;
  std::string style;  ///< bridges: plank or log
};

struct OffroadCourse {
  std::string name;
  Vector2 terrainOrigin{-100, -20};  ///< the ground's corner at the smallest x and z
  Vector2 terrainSize{200, 200};
  float cell = 2;  ///< metres between height samples
  std::vector<TerrainFeature> features;
  std::vector<SurfacePatch> surfaces;
  Vector3 startPosition{};
  float startYaw = 0;
  Vector3 finishPosition{};
  float finishYaw = 0;
  float finishWidth = 10;
  std::vector<CourseWater> water;
  std::vector<CourseVolume> fail;
  std::vector<CourseObject> objects;
  std::vector<SolutionPoint> solution;
};

/// The file of offroad level `level` (1..10) under `dataDir`.
std::filesystem::path OffroadCourseFile(const std::filesystem::path& dataDir, int level);
/// Reads and checks a course; a fault throws std::runtime_error naming the file, the object and
/// the field, and what was expected.
OffroadCourse LoadOffroadCourse(const std::filesystem::path& file);
OffroadCourse ParseOffroadCourse(const std::string& text, const std::string& file);

}  // namespace gb
