// The lot's kerbs, lamps, trees and buildings are laid round each course: none of them stands
// where the course is driven or parked in, or where the showcase camera circles the parked
// vehicle, the street is moved clear of long courses, and a course is dressed the same way on
// every run. Checked on the merged meshes the renderer draws, vertex by vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "parking/CourseDressing.h"
#include "parking/CourseFootprint.h"
#include "parking/DressingTuning.h"
#include "parking/ParkingCourse.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshRenderer.h"
#include "support/ParkingLevel.h"

namespace gb::test {
namespace {

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  float length2 = Vector3::Dot(ab, ab);
  float t = length2 > 0 ? std::clamp(Vector3::Dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return Flat(p, a + ab * t);
}

// Distance on the ground from `p` to a w × l rectangle turned by `yaw`; 0 inside.
float RectangleDistance(Vector3 p, Vector3 centre, float yaw, float w, float l) {
  Vector3 local = Quaternion::Euler(0, -yaw, 0) * Vector3{p.x - centre.x, 0, p.z - centre.z};
  float dx = std::max(std::fabs(local.x) - w / 2, 0.0f),
        dz = std::max(std::fabs(local.z) - l / 2, 0.0f);
  return std::hypot(dx, dz);
}

std::vector<Vector3> DressingVertices(ParkingLevel& level) {
  std::vector<Vector3> out;
  for (Transform* part : level.Named("Scenery").transform().children()) {
    const auto* shown = part->gameObject().GetComponent<MeshRenderer>();
    const MeshData* mesh = shown ? MeshCatalogue::Find(shown->mesh) : nullptr;
    EXPECT_NE(mesh, nullptr) << part->gameObject().name;
    if (mesh)
      for (const MeshData::Vertex& v : mesh->vertices) out.push_back(v.position);
  }
  return out;
}

class DressedCourse : public ::testing::TestWithParam<int> {};

TEST_P(DressedCourse, KeepsClearOfTheCourseItsShowcaseAndTheStreet) {
  // Clear ground kept round what the vehicle drives through: half its length and a little more.
  constexpr float kPathClearance = 3.5f, kPieceClearance = 3.5f, kEyeClearance = 1, kChaseEye = 7;
  int number = GetParam();
  ParkingCourse course = LoadCourse(CourseFile(GEARBAY_DATA_DIR, number));
  ParkingLevel level(number, 0, "", /*framesDrawn=*/true);
  ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
  std::vector<Vector3> vertices = DressingVertices(level);
  ASSERT_GT(vertices.size(), 1000u) << "level " << number << " is dressed";

  // The showcase camera circles the vehicle wherever it stops: at the bay, or the solution's end.
  float eye = 0;
  for (const char* name : {"Showcase0Eye", "Showcase5Eye"}) {
    Vector3 at = level.Named(name).transform().localPosition;
    eye = std::max(eye, std::hypot(at.x, at.z));
  }
  ASSERT_GT(eye, 5) << "the showcase eyes sit metres from the vehicle";
  Vector3 parked = course.solution.back().position;

  std::vector<Vector3> path{course.startPosition};
  for (const SolutionPoint& p : course.solution) path.push_back(p.position);
  int faults = 0;
  for (const Vector3& v : vertices) {
    float nearest = 1e9f;
    for (size_t k = 0; k + 1 < path.size(); ++k)
      nearest = std::min(nearest, SegmentDistance(v, path[k], path[k + 1]) - kPathClearance);
    nearest = std::min(nearest, RectangleDistance(v, course.bayPosition, course.bayYaw,
                                                  course.baySize.x, course.baySize.z) -
                                    kPieceClearance);
    for (const CoursePiece& p : course.pieces)
      nearest = std::min(
          nearest, RectangleDistance(v, p.position, p.yaw, p.size.x, p.size.z) - kPieceClearance);
    for (Vector3 centre : {course.bayPosition, parked})
      nearest = std::min(nearest, Flat(v, centre) - eye - kEyeClearance);
    // The chase camera's eye, about 6 m behind the vehicle at the start and swinging round it.
    nearest = std::min(nearest, Flat(v, course.startPosition) - kChaseEye);
    if (nearest < 0 && ++faults <= 3)
      ADD_FAILURE() << "level " << number << ": dressing at (" << v.x << ", " << v.z << ") is "
                    << -nearest << " m too close to the course or its showcase";
  }
  EXPECT_EQ(faults, 0) << "level " << number;

  // Nothing of the course reaches the street's near kerb, and its cars drive on it.
  float kerb = level.Named("StreetKerbNear").transform().position().z;
  for (const Vector3& p : path) EXPECT_GT(kerb - p.z, kPathClearance) << "level " << number;
  EXPECT_GT(kerb - parked.z, eye) << "level " << number;
  float road = level.Named("StreetRoad").transform().position().z;
  EXPECT_FALSE(level.Named("Traffic").transform().children().empty());
  for (Transform* car : level.Named("Traffic").transform().children())
    EXPECT_NEAR(car->position().z, road, 5) << "level " << number << ": " << car->gameObject().name;
}

INSTANTIATE_TEST_SUITE_P(Parking, DressedCourse, ::testing::Range(1, 31));

TEST(CourseDressing, TheSameCourseIsDressedTheSameWayEveryRun) {
  auto dress = [](int number) {
    ParkingLevel level(number);
    EXPECT_EQ(level.Run("frames 1\n"), 0) << level.output();
    auto* dressing = level.Named("Scenery").GetComponent<CourseDressing>();
    EXPECT_NE(dressing, nullptr);
    return dressing ? dressing->layout() : DressingLayout{};
  };
  DressingLayout first = dress(16), second = dress(16), other = dress(6);
  ASSERT_EQ(first.pieces.size(), second.pieces.size());
  for (size_t k = 0; k < first.pieces.size(); ++k) {
    const DressingPiece &a = first.pieces[k], &b = second.pieces[k];
    EXPECT_TRUE(a.model == b.model && a.position == b.position && a.yaw == b.yaw &&
                a.scale == b.scale)
        << "piece " << k;
  }
  // Another course has its own outline, so its own dressing.
  EXPECT_NE(first.pieces.size(), other.pieces.size());
}

TEST(CourseFootprint, RowsLaidOutAlongTheOutlineKeepTheirDistanceAllRound) {
  // A 10 × 20 m lot with a 4 m margin: every point laid 3 m out is 3 m from the outline.
  CourseFootprint lot({{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}, {5, 0, 10}}, 4);
  EXPECT_EQ(lot.hull().size(), 4u) << "the point inside is not on the outline";
  EXPECT_NEAR(lot.Perimeter(3), 60 + 2 * 3.14159265f * 7, 1e-3f);
  EXPECT_NEAR(lot.North(), 24, 1e-5f);
  for (float s = -5; s < 120; s += 3.7f) {
    CourseFootprint::OutlinePoint at = lot.At(s, 3);
    EXPECT_NEAR(lot.Distance(at.position), 3, 1e-3f) << "s = " << s;
    EXPECT_NEAR(lot.Distance(at.position + at.outward), 4, 1e-3f) << "outward at s = " << s;
  }
  struct Case {
    Vector3 p;
    float distance;
  };
  for (const Case& c :
       {Case{{5, 0, 10}, -9}, Case{{5, 0, -1}, -3}, Case{{13, 0, 24}, 1}, Case{{5, 0, 30}, 6}})
    EXPECT_NEAR(lot.Distance(c.p), c.distance, 1e-4f) << c.p.x << ", " << c.p.z;
  // A lone point is a circle round it.
  CourseFootprint spot({{2, 0, 2}}, 5);
  EXPECT_NEAR(spot.Perimeter(1), 2 * 3.14159265f * 6, 1e-3f);
  EXPECT_NEAR(spot.Distance(spot.At(7, 1).position), 1, 1e-4f);
}

constexpr const char* kTuning = R"({"margin": 4, "showcaseClearance": 2, "chaseCameraReach": 8,
  "kerb": {"model": "k", "offset": 0.3, "segment": 3},
  "lamps": {"model": "l", "offset": 2, "spacing": 18},
  "trees": {"models": ["t"], "near": 6, "far": 20, "spacing": 5, "scale": [0.9, 1.5]},
  "buildings": {"models": ["b"], "near": 34, "far": 46, "spacing": 4},
  "road": {"z": 94, "halfWidth": 5.6, "halfLength": 65, "gap": 12}})";

TEST(DressingTuning, FaultsNameTheFileAndTheField) {
  auto with = [](const std::string& from, const std::string& to) {
    std::string text = kTuning;
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {with(R"("margin": 4)", R"("margin": -1)"), "margin: expected a number from 0"},
      {with(R"( "chaseCameraReach": 8,)", ""), "chaseCameraReach: expected a value"},
      {with(R"("chaseCameraReach": 8)", R"("chaseCameraReach": "far")"),
       "chaseCameraReach: expected a number from 0"},
      {with(R"("segment": 3)", R"("segmnet": 3)"),
       "kerb.segmnet: expected one of the keys model, offset, segment"},
      {with(R"(, "gap": 12)", ""), "road.gap: expected a value"},
      {with(R"("models": ["t"])", R"("models": [])"), "trees.models: expected a list"},
      {with(R"(["b"])", R"([7])"), "buildings.models[0]: expected a model name"},
      {with("[0.9, 1.5]", "[1.5, 0.9]"), "trees.scale: expected [smallest, largest]"},
      {with(R"("far": 20)", R"("far": 5)"), "trees.far: expected a number from 6"},
  };
  for (const Case& c : cases) {
    try {
      ParseDressingTuning(c.text, "parking_dressing.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("parking_dressing.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
  EXPECT_NO_THROW(LoadDressingTuning(std::string(GEARBAY_DATA_DIR) + "/parking_dressing.json"));
}

}  // namespace
}  // namespace gb::test
