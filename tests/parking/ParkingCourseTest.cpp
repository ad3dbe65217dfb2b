// Course files are read as strictly as scene files: a misspelt key, a value out of range or an
// unreadable number fails with the file, the item and the field, and every shipped course loads.
#include <gtest/gtest.h>

#include <cmath>

#include "parking/ParkingCourse.h"
#include "platform/engine/LoadContext.h"

namespace gb::test {
namespace {

constexpr const char* kGood = R"({"name": "t", "start": {"position": [0, 0], "yaw": 0},
  "bay": {"position": [0, 40], "yaw": 180},
  "objects": [{"kind": "cone", "position": [1, 10]}, {"kind": "ramp", "position": [0, 20], "pitch": -7}],
  "solution": [{"position": [0, 30], "speed": 8}]})";

std::string With(const std::string& from, const std::string& to) {
  std::string text = kGood;
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ParkingCourse, FaultsNameTheFileTheItemAndTheField) {
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {With(R"("yaw": 180})", R"("yaw": 180, "sise": [1, 1, 1]})"), "bay: unknown key 'sise'"},
      {With(R"("name": "t",)", R"("name": "t", "objetcs": [],)"), "unknown key 'objetcs'"},
      {With(R"("kind": "cone", "position": [1, 10])",
            R"("kind": "cone", "position": [1, 10], "pitch": 3)"),
       "objects[0] (cone): unknown key 'pitch'"},
      {With("[1, 10]", "[1e308, 10]"),
       "objects[0] (cone).position[0]: expected a number from -2000 to 2000"},
      {With("[1, 10]", "[1e999, 10]"), "cannot be read as JSON"},
      {With(R"("pitch": -7)", R"("pitch": -7, "size": [-3, 1, 8])"), "objects[1] (ramp).size[0]"},
      {With(R"("pitch": -7)", R"("pitch": -7, "size": [0, 1, 8])"), "a width and a length above 0"},
      {With(R"("pitch": -7)", R"("pitch": 90)"), "objects[1] (ramp).pitch"},
      {With(R"("speed": 8)", R"("speed": -1)"), "solution[0].speed"},
      {With(R"("speed": 8)", R"("speed": 8, "revers": true)"), "solution[0]: unknown key 'revers'"},
      {With(R"("name": "t")", R"("name": 5)"), "course.name: expected a text"},
  };
  for (const Case& c : cases) {
    try {
      ParseCourse(c.text, "levels/parking/07.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("levels/parking/07.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
  EXPECT_EQ(ParseCourse(kGood, "good.json").pieces.size(), 2u);
}

TEST(ParkingCourse, EveryShippedCourseLoads) {
  for (int level = 1; level <= 30; ++level)
    EXPECT_NO_THROW(LoadCourse(CourseFile(GEARBAY_DATA_DIR, level))) << level;
}

// A cone set down inside a parked car or a wall is hidden in it and is pushed about by it all
// level: it never comes to rest, and the physics solves it every step.
TEST(ParkingCourse, NoShippedConeStandsInsideASolidPiece) {
  for (int level = 1; level <= 30; ++level) {
    ParkingCourse course = LoadCourse(CourseFile(GEARBAY_DATA_DIR, level));
    for (const CoursePiece& cone : course.pieces) {
      if (cone.kind != "cone") continue;
      for (const CoursePiece& solid : course.pieces) {
        if (solid.kind != "parked" && solid.kind != "wall" && solid.kind != "kerb" &&
            solid.kind != "barrier")
          continue;
        // Footprints on the ground, the solid's turned by its yaw (courses use right angles).
        bool across = std::lround(solid.yaw / 90) % 2 != 0;
        float halfX = (across ? solid.size.z : solid.size.x) * 0.5f + cone.size.x * 0.5f;
        float halfZ = (across ? solid.size.x : solid.size.z) * 0.5f + cone.size.z * 0.5f;
        EXPECT_FALSE(std::fabs(cone.position.x - solid.position.x) < halfX &&
                     std::fabs(cone.position.z - solid.position.z) < halfZ)
            << "level " << level << ": the cone at (" << cone.position.x << ", " << cone.position.z
            << ") stands in the " << solid.kind << " at (" << solid.position.x << ", "
            << solid.position.z << ")";
      }
    }
  }
}

}  // namespace
}  // namespace gb::test
