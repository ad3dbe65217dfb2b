// Reading a course file: faults name the file, the object and the field; and the ground made of
// it: heights from its features, grips from its surfaces.
#include <gtest/gtest.h>

#include "offroad/CourseTerrain.h"
#include "offroad/OffroadCourse.h"

namespace gb {
namespace {

// The shortest course the parser accepts. It must end in exactly one closing brace, because the
// fault cases strip the last character to add a field.
constexpr const char* kMinimal =
    R"({"terrain": {}, "start": {"position": [0, 0]}, "finish": {"position": [0, 50]},
  "solution": [{"position": [0, 50]}]})";

// Returns the message of the refusal, or an empty string when the text is accepted; the empty
// string then fails the search for the expected words. An exception of another type passes through
// and fails the test.
std::string Fault(const std::string& text) {
  try {
    ParseOffroadCourse(text, "07.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(OffroadCourseFile, AMinimalCourseReads) {
  OffroadCourse c = ParseOffroadCourse(kMinimal, "01.json");
  EXPECT_EQ(c.solution.size(), 1u);
  // In a position of two numbers the second is z, so [0, 50] puts the finish at z 50. The empty
  // terrain object falls back to a default width of 200.
  EXPECT_FLOAT_EQ(c.finishPosition.z, 50);
  EXPECT_FLOAT_EQ(c.terrainSize.x, 200);
}

TEST(OffroadCourseFile, FaultsNameTheFileTheObjectAndTheField) {
  struct Case {
    std::string text, expected;
  };
  // Drops the final brace, appends the extra field and closes the object again, so each case
  // differs from a valid course by that one field.
  auto with = [](const std::string& extra) {
    std::string t = kMinimal;
    return t.substr(0, t.size() - 1) + ", " + extra + "}";
  };
  // Each expected text is only a part of the message, so the list of accepted kinds can grow
  // without breaking a case. The misspelt heigth shows that an unknown field is refused instead of
  // being silently ignored.
  for (
      const Case& c : std::vector<Case>{
          {"{", "07.json: not valid JSON"},
          {R"({"start": {"position": [0, 0]}, "finish": {"position": [0, 5]}, "solution": [{"position": [0, 5]}]})",
           "07.json: the course.terrain: expected an object"},
          {with(R"("objects": [{"kind": "boulder", "position": [1, 2]}])"),
           "07.json: objects[0] (boulder).kind: expected one of rock"},
          {with(R"("objects": [{"kind": "bridge", "from": [1, 2]}])"),
           "07.json: objects[0] (bridge).to: expected [x, z]"},
          {with(R"("objects": [{"kind": "rock", "position": [1, 2], "heigth": 3}])"),
           "objects[0] (rock).heigth: expected no such field"},
          {with(R"("water": [{"position": [1, 2], "size": [5, 5]}])"),
           "07.json: water[0].level: expected the height"},
          {with(R"("fail": [{"position": [1, 2]}])"),
           "07.json: fail[0].position: expected [x, y, z]"},
          {with(R"("surfaces": [{"surface": "ice", "position": [1, 2]}])"),
           "07.json: surfaces[0].surface: expected one of dirt"},
          {R"({"terrain": {"features": [{"kind": "hill", "position": [0, 0], "radius": 0}]}, "start": {"position": [0, 0]},
               "finish": {"position": [0, 5]}, "solution": [{"position": [0, 5]}]})",
           "07.json: features[0] (hill).radius: expected a number above 0"},
          {R"({"terrain": {}, "start": {"position": [0, 0]}, "finish": {"position": [0, 5]}, "solution": []})",
           "07.json: the course.solution: expected a list that is not empty"},
      }) {
    std::string fault = Fault(c.text);
    EXPECT_NE(fault.find(c.expected), std::string::npos) << "got: " << fault;
  }
}

TEST(CourseTerrainShape, HillsRaiseTheGroundAndSurfacesSetTheGrip) {
  OffroadCourse c = ParseOffroadCourse(R"({
    "terrain": {"origin": [-20, -20], "size": [40, 40], "features": [
      {"kind": "hill", "position": [0, 0], "radius": 10, "height": 3},
      {"kind": "ridge", "from": [-20, 15], "to": [20, 15], "width": 4, "height": -2, "edge": 1}]},
    "surfaces": [{"surface": "mud", "position": [10, -10], "width": 6},
                 {"surface": "asphalt", "width": 2, "points": [[-15, -15], [-15, 0]]}],
    "start": {"position": [0, 0]}, "finish": {"position": [0, 10]}, "solution": [{"position": [0, 10]}]})",
                                       "t.json");
  CourseTerrain t(c);
  // 21 columns over a width of 40 make 20 gaps of 2 units.
  EXPECT_EQ(t.columns(), 21);
  EXPECT_NEAR(t.HeightAt(0, 0), 3, 1e-4);
  EXPECT_NEAR(t.HeightAt(12, 0), 0, 1e-4);
  EXPECT_NEAR(t.HeightAt(0, 15), -2, 1e-4);
  // x = 1 lies midway between two columns, where the height may stray a little from the exact
  // shape, hence the tolerance of 0.1 instead of 1e-4.
  EXPECT_NEAR(t.HeightAt(1, 0), t.ShapeHeight(1, 0), 0.1);
  EXPECT_EQ(t.SurfaceAt(10, -10), CourseTerrain::Surface::Mud);
  EXPECT_EQ(t.SurfaceAt(-15, -8), CourseTerrain::Surface::Asphalt);
  // This point lies outside both the mud patch and the asphalt strip, so it shows the default
  // surface.
  EXPECT_EQ(t.SurfaceAt(-8, 8), CourseTerrain::Surface::Grass);
  using S = CourseTerrain::Surface;
  // Only the order of the grips is checked, so their values can be tuned freely as long as
  // asphalt, dirt, grass and mud stay in that order.
  EXPECT_GT(CourseTerrain::Grip(S::Asphalt), CourseTerrain::Grip(S::Dirt));
  EXPECT_GT(CourseTerrain::Grip(S::Dirt), CourseTerrain::Grip(S::Grass));
  EXPECT_GT(CourseTerrain::Grip(S::Grass), CourseTerrain::Grip(S::Mud));
  // 64 pixels over 40 units give 1.6 pixels per unit, counted from the origin at -20. The mud at
  // (10, -10) therefore falls on pixel (30 * 1.6, 10 * 1.6) = (48, 16), and pixel (20, 44) looks
  // at (-7.5, 7.5), which is grass.
  TextureData picture = t.Paint(64);
  ASSERT_EQ(picture.width, 64);
  // Mud is darker than the grass around it.
  const uint8_t* mud = picture.at(48, 16);
  const uint8_t* grass = picture.at(20, 44);
  EXPECT_LT(mud[0] + mud[1] + mud[2], grass[0] + grass[1] + grass[2]);
}

}  // namespace
}  // namespace gb
