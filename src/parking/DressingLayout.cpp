#include "parking/DressingLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Random.h"

namespace gb {
namespace {

constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;
// Steps along the outline when laying the kerb; straight runs of it become one piece each.
constexpr float kKerbStraight = 0.9999f;  // cosine between chords still counted as straight

float YawFacing(Vector3 outward) { return std::atan2(outward.x, outward.z) * kRadToDeg; }

struct Planner {
  const CourseFootprint& footprint;
  const DressingTuning& t;
  const std::function<float(const std::string&)>& radiusOf;
  Random random;
  DressingLayout layout;
  std::vector<std::pair<Vector3, float>> buildings;  // centre and radius of those placed

  bool OnRoad(Vector3 p, float radius) const {
    return std::fabs(p.x) < t.roadHalfLength + radius &&
           std::fabs(p.z - layout.roadZ) < t.roadHalfWidth + radius;
  }
  // Nothing stands on the street or in a building; trees may touch one another.
  bool Blocked(Vector3 p, float radius) const {
    if (OnRoad(p, radius)) return true;
    for (const auto& [centre, reach] : buildings)
      if (Vector3::Distance(p, centre) < radius + reach) return true;
    return false;
  }

  void Kerb() {
    float perimeter = footprint.Perimeter(t.kerbOffset);
    int steps = std::max(3, static_cast<int>(std::ceil(perimeter / t.kerbSegment)));
    std::vector<Vector3> points;
    for (int k = 0; k <= steps; ++k)
      points.push_back(
          footprint.At(perimeter * static_cast<float>(k) / steps, t.kerbOffset).position);
    // Joins chords that run on in the same direction: one piece per straight side of the lot.
    size_t from = 0;
    for (size_t k = 1; k < points.size(); ++k) {
      bool last = k + 1 == points.size();
      if (!last) {
        Vector3 a = (points[k] - points[from]).normalized(),
                b = (points[k + 1] - points[k]).normalized();
        if (Vector3::Dot(a, b) > kKerbStraight) continue;
      }
      Vector3 d = points[k] - points[from];
      float length = d.magnitude();
      // A little longer than the chord, so the joins on the bends leave no gap.
      layout.pieces.push_back({t.kerbModel,
                               (points[k] + points[from]) * 0.5f,
                               std::atan2(d.x, d.z) * kRadToDeg,
                               {1, 1, length + 0.15f},
                               0});
      from = k;
    }
  }

  void Lamps() {
    float perimeter = footprint.Perimeter(t.lampOffset);
    int count = std::max(4, static_cast<int>(std::lround(perimeter / t.lampSpacing)));
    float radius = radiusOf(t.lampModel);
    for (int k = 0; k < count; ++k) {
      auto at = footprint.At(perimeter * (static_cast<float>(k) + 0.5f) / count, t.lampOffset);
      if (OnRoad(at.position, radius)) continue;
      layout.pieces.push_back({t.lampModel, at.position, YawFacing(at.outward), {1, 1, 1}, radius});
    }
  }

  // Walks round the outline in the band's middle, each piece a gap of `spacing` past the last
  // one's edge, set in or out at random within the band.
  void Band(const DressingBand& band, bool areBuildings) {
    float middle = (band.near + band.far) * 0.5f;
    float perimeter = footprint.Perimeter(middle);
    float s = random.Range(0.0f, band.spacing), previous = 0, start = s;
    bool first = true;
    while (true) {
      const std::string& model =
          band.models[static_cast<size_t>(random.Range(0, static_cast<int>(band.models.size())))];
      float scale = random.Range(band.minScale, band.maxScale);
      float radius = radiusOf(model) * scale;
      if (!first) s += previous + band.spacing + radius;
      if (s - start + radius > perimeter) break;
      first = false;
      previous = radius;
      // Never across the lamps' line, whatever the band says.
      float beyond = std::max(random.Range(band.near, band.far), t.lampOffset + 1 + radius);
      auto at = footprint.At(s / perimeter * footprint.Perimeter(beyond), beyond);
      if (Blocked(at.position, radius)) continue;
      // Buildings turn a face to the lot; trees grow any way round.
      float yaw = areBuildings ? YawFacing(at.outward) : random.Range(0.0f, 360.0f);
      layout.pieces.push_back({model, at.position, yaw, {scale, scale, scale}, radius});
      if (areBuildings) buildings.emplace_back(at.position, radius);
    }
  }
};

}  // namespace

DressingLayout DressingLayout::Plan(const ParkingCourse& course, int level,
                                    const DressingTuning& tuning, float showcaseReach,
                                    const std::function<float(const std::string&)>& radiusOf) {
  CourseFootprint footprint = CourseFootprint::Of(
      course, tuning.margin, showcaseReach + tuning.showcaseClearance, tuning.chaseCameraReach);
  Planner p{footprint, tuning, radiusOf, Random(0x9a4c0000u + static_cast<uint64_t>(level)),
            {},        {}};
  p.layout.roadShift =
      std::max(0.0f, footprint.North() + tuning.roadGap + tuning.roadHalfWidth - tuning.roadZ);
  p.layout.roadZ = tuning.roadZ + p.layout.roadShift;
  p.Kerb();
  p.Lamps();
  // Buildings first: the trees keep out of them, not the other way round.
  p.Band(tuning.buildings, true);
  p.Band(tuning.trees, false);
  return std::move(p.layout);
}

}  // namespace gb
