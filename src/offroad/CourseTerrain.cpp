/*
 * Turns a course's terrain features and surface patches into a grid of heights and surfaces, one
 * sample per cell corner. The constructor fills both arrays row by row, with sample (i, j) at
 * index j * columns_ + i. The lookups, the grip list and the painted ground picture then work from
 * those samples instead of evaluating the features again. In the course's two-part origin and
 * size, y stands for the world's z.
 */
#include "offroad/CourseTerrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gb {
namespace {

/// 1 inside, 0 beyond `edge` metres past the inside, smooth between.
float Falloff(float past, float edge) {
  if (past <= 0) return 1;
  // This also catches an edge of 0, so the division below never meets it. For 1 m past an edge of
  // 4 m, t is 0.75 and the result about 0.84.
  if (past >= edge) return 0;
  float t = 1 - past / edge;
  return t * t * (3 - 2 * t);
}

// Measured on the ground plane only; heights play no part. `s` may be negative or exceed the
// length, while the other two are never below 0.
struct Along {
  float s = 0;        ///< metres along the axis from its start
  float lateral = 0;  ///< metres off the axis
  float beyond = 0;   ///< metres before the start or past the end
};

// With an axis from (0, 0) to (10, 0), the point (13, 4) gives s 13, lateral 4 and beyond 3.
Along Project(Vector3 a, Vector3 b, float x, float z) {
  float dx = b.x - a.x, dz = b.z - a.z;
  // The lower bound keeps the division finite when both ends coincide.
  float length = std::max(std::hypot(dx, dz), 1e-3f);
  float ux = dx / length, uz = dz / length;
  float px = x - a.x, pz = z - a.z;
  Along r;
  r.s = px * ux + pz * uz;
  r.lateral = std::fabs(px * uz - pz * ux);
  r.beyond = r.s < 0 ? -r.s : std::max(r.s - length, 0.0f);
  return r;
}

// An empty list returns 1e9, which no patch width reaches.
float DistanceToStrip(const std::vector<Vector3>& points, float x, float z) {
  if (points.size() == 1) return std::hypot(x - points[0].x, z - points[0].z);
  float best = 1e9f;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    Along a = Project(points[k], points[k + 1], x, z);
    // Beside a segment `beyond` is 0 and the lateral distance counts; past an end the two combine
    // into the distance to that end point, 4 and 3 giving 5. Strips therefore have rounded ends
    // and joints.
    best = std::min(best, std::hypot(a.lateral, a.beyond));
  }
  return best;
}

/// A cheap repeatable noise in 0..1 for the ground picture's grain.
float Grain(int x, int y) {
  // Unsigned arithmetic wraps by definition, so large products are harmless and the same x and y
  // give the same grain.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

struct Rgb {
  float r, g, b;
};
// `t` is not clamped: 0 gives `a`, 1 gives `b`.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb kGrass{0.30f, 0.50f, 0.18f};
constexpr Rgb kGrassHigh{0.42f, 0.52f, 0.25f};
constexpr Rgb kDirt{0.55f, 0.42f, 0.28f};
constexpr Rgb kMud{0.30f, 0.22f, 0.14f};
constexpr Rgb kRock{0.50f, 0.49f, 0.47f};
constexpr Rgb kAsphalt{0.24f, 0.24f, 0.25f};
/// Slopes steeper than this (rise over run) are bare rock.
constexpr float kRockSlope = 0.75f;

}  // namespace

float CourseTerrain::Grip(Surface s) {
  switch (s) {
    case Surface::Asphalt:
      return 1.0f;
    case Surface::Rock:
      return 0.85f;
    case Surface::Dirt:
      return 0.75f;
    case Surface::Grass:
      return 0.65f;
    case Surface::Mud:
      return 0.4f;
  }
  // Reached only by a value outside the enumeration, which grips like grass.
  return 0.65f;
}

CourseTerrain::Surface CourseTerrain::SurfaceNamed(std::string_view name) {
  if (name == "dirt") return Surface::Dirt;
  if (name == "mud") return Surface::Mud;
  if (name == "rock") return Surface::Rock;
  if (name == "asphalt") return Surface::Asphalt;
  // Any unknown name, like "grass" itself, ends here.
  return Surface::Grass;
}

// Features add up from a base of 0, so overlapping hills stack.
float CourseTerrain::ShapeHeight(float x, float z) const {
  float h = 0;
  for (const TerrainFeature& f : course_.features) {
    if (f.kind == "hill") {
      // The squared falloff is level at both the top and the rim, so a hill meets the ground
      // without a crease. Halfway out, 0.5625 of the height is left.
      float t = std::hypot(x - f.from.x, z - f.from.z) / f.radius;
      if (t < 1) h += f.height * (1 - t * t) * (1 - t * t);
      continue;
    }
    Along a = Project(f.from, f.to, x, z);
    // `radius` is the half-width of the full-strength band; the fade over `edge` metres starts
    // outside it, at the sides and the ends alike.
    float weight = Falloff(a.lateral - f.radius, f.edge) * Falloff(a.beyond, f.edge);
    if (weight <= 0) continue;
    // A washboard swings below the ground as well as above it: with a spacing of 2 m, a crest lies
    // at 0.5 m along the axis and a trough at 1.5 m.
    if (f.kind == "ridge")
      h += f.height * weight;
    else  // washboard: crests across the band
      h += f.height * weight * std::sin(2 * std::numbers::pi_v<float> * a.s / f.spacing);
  }
  return h;
}

CourseTerrain::Surface CourseTerrain::PatchSurface(float x, float z) const {
  Surface s = Surface::Grass;
  bool painted = false;
  for (const SurfacePatch& p : course_.surfaces)
    if (DistanceToStrip(p.points, x, z) <= p.width * 0.5f) {
      // No early exit: where patches overlap, the last in the list wins.
      s = SurfaceNamed(p.surface);
      painted = true;
    }
  // The flag tells painted grass from bare ground, so a grass patch on a steep slope stays grass.
  if (painted) return s;
  // Unpainted ground too steep for grass is bare rock.
  float e = course_.cell;
  // Slopes come from ShapeHeight() rather than the height grid, which is still being filled when
  // the constructor calls this and has no neighbours outside its border. With a 2 m cell, a 3 m
  // difference gives 3 / 4 = 0.75, which is just not rock.
  float sx = (ShapeHeight(x + e, z) - ShapeHeight(x - e, z)) / (2 * e);
  float sz = (ShapeHeight(x, z + e) - ShapeHeight(x, z - e)) / (2 * e);
  return std::hypot(sx, sz) > kRockSlope ? Surface::Rock : Surface::Grass;
}

CourseTerrain::CourseTerrain(const OffroadCourse& course) : course_(course) {
  // One more sample than cells, so both borders are sampled: 100 m at 2 m makes 51 columns.
  // Rounding absorbs float error in the division.
  columns_ = static_cast<int>(std::lround(course.terrainSize.x / course.cell)) + 1;
  rows_ = static_cast<int>(std::lround(course.terrainSize.y / course.cell)) + 1;
  heights_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  surfaces_.resize(heights_.size());
  for (int j = 0; j < rows_; ++j)
    for (int i = 0; i < columns_; ++i) {
      float x = course.terrainOrigin.x + static_cast<float>(i) * course.cell;
      float z = course.terrainOrigin.y + static_cast<float>(j) * course.cell;
      size_t k = static_cast<size_t>(j) * static_cast<size_t>(columns_) + static_cast<size_t>(i);
      heights_[k] = ShapeHeight(x, z);
      surfaces_[k] = PatchSurface(x, z);
    }
}

std::vector<float> CourseTerrain::grips() const {
  std::vector<float> g(surfaces_.size());
  for (size_t k = 0; k < g.size(); ++k) g[k] = Grip(surfaces_[k]);
  return g;
}

// Takes the nearest sample without blending; points off the terrain get the border's surface.
CourseTerrain::Surface CourseTerrain::SurfaceAt(float x, float z) const {
  int i = std::clamp(static_cast<int>(std::lround((x - course_.terrainOrigin.x) / course_.cell)), 0,
                     columns_ - 1);
  int j = std::clamp(static_cast<int>(std::lround((z - course_.terrainOrigin.y) / course_.cell)), 0,
                     rows_ - 1);
  return surfaces_[static_cast<size_t>(j) * static_cast<size_t>(columns_) + static_cast<size_t>(i)];
}

// Blends the four samples around the point; beyond the terrain the border height continues.
float CourseTerrain::HeightAt(float x, float z) const {
  float fx = std::clamp((x - course_.terrainOrigin.x) / course_.cell, 0.0f,
                        static_cast<float>(columns_ - 1));
  float fz =
      std::clamp((z - course_.terrainOrigin.y) / course_.cell, 0.0f, static_cast<float>(rows_ - 1));
  // Stopping at the last cell keeps i + 1 and j + 1 inside the grid; on the far border u or v
  // becomes 1 and picks the last sample. The grid needs at least two columns and two rows.
  int i = std::min(static_cast<int>(fx), columns_ - 2),
      j = std::min(static_cast<int>(fz), rows_ - 2);
  float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  float a = Sample(i, j), b = Sample(i + 1, j), c = Sample(i, j + 1), d = Sample(i + 1, j + 1);
  return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

// The picture is square whatever the terrain's proportions, and its row 0 lies at the lowest z.
TextureData CourseTerrain::Paint(int pixels) const {
  float lowest = *std::min_element(heights_.begin(), heights_.end());
  float highest = *std::max_element(heights_.begin(), heights_.end());
  // At least 1 m, so flat ground does not divide by zero and a relief of 0.5 m uses only half of
  // the grass tint range.
  float span = std::max(highest - lowest, 1.0f);
  // Each sample's colour, blended between the samples: the surfaces fade into each other.
  std::vector<Rgb> colours(heights_.size());
  for (size_t k = 0; k < colours.size(); ++k) {
    switch (surfaces_[k]) {
      case Surface::Dirt:
        colours[k] = kDirt;
        break;
      case Surface::Mud:
        colours[k] = kMud;
        break;
      case Surface::Rock:
        colours[k] = kRock;
        break;
      case Surface::Asphalt:
        colours[k] = kAsphalt;
        break;
      case Surface::Grass:
        colours[k] = Mix(kGrass, kGrassHigh, (heights_[k] - lowest) / span);
        break;
    }
  }
  auto colour = [&](int i, int j) {
    return colours[static_cast<size_t>(j) * static_cast<size_t>(columns_) + static_cast<size_t>(i)];
  };
  TextureData t(pixels, pixels);
  for (int py = 0; py < pixels; ++py)
    for (int px = 0; px < pixels; ++px) {
      // Pixel centres are spread over the grid: with 2 pixels and 5 columns they fall on columns 1
      // and 3.
      float fx = (static_cast<float>(px) + 0.5f) / static_cast<float>(pixels) *
                 static_cast<float>(columns_ - 1);
      float fz = (static_cast<float>(py) + 0.5f) / static_cast<float>(pixels) *
                 static_cast<float>(rows_ - 1);
      int i = std::min(static_cast<int>(fx), columns_ - 2),
          j = std::min(static_cast<int>(fz), rows_ - 2);
      float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
      Rgb c = Mix(Mix(colour(i, j), colour(i + 1, j), u),
                  Mix(colour(i, j + 1), colour(i + 1, j + 1), u), v);
      // Grain at two scales, so near ground and far ground both show texture.
      float grain = 0.82f + 0.22f * Grain(px, py) + 0.12f * (Grain(px / 6, py / 6) - 0.5f);
      uint8_t* p = t.at(px, py);
      // Grain runs from 0.76 to 1.10, so the clamp keeps a brightened colour within what a byte
      // can hold.
      p[0] = static_cast<uint8_t>(std::clamp(c.r * grain, 0.0f, 1.0f) * 255);
      p[1] = static_cast<uint8_t>(std::clamp(c.g * grain, 0.0f, 1.0f) * 255);
      p[2] = static_cast<uint8_t>(std::clamp(c.b * grain, 0.0f, 1.0f) * 255);
      p[3] = 255;
    }
  return t;
}

}  // namespace gb
