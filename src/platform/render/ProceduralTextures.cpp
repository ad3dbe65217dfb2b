#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gb {
namespace {

constexpr int kSize = 256;

/// A repeatable pseudo-random number in [0, 1) for a grid point: the same picture every run.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

/// Smooth noise that tiles every `period` grid cells, so the texture repeats without a seam.
float ValueNoise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto corner = [&](int i, int j) {
    return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  float sx = smooth(fx), sy = smooth(fy);
  float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
  float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

/// Octaves of noise over the whole tile, from `cells` across down to fine grain; 0 to 1.
float Fractal(int px, int py, int cells, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    int period = cells << o;
    float scale = static_cast<float>(period) / kSize;
    sum += amplitude * ValueNoise(static_cast<float>(px) * scale, static_cast<float>(py) * scale,
                                  period, seed + static_cast<uint32_t>(o));
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Put(TextureData& t, int x, int y, float r, float g, float b, float a = 1) {
  uint8_t* p = t.at(x, y);
  p[0] = Byte(r);
  p[1] = Byte(g);
  p[2] = Byte(b);
  p[3] = Byte(a);
}

/// Asphalt grain as brightness: mottled patches and a fine speckle of light and dark stones.
float AsphaltGrain(int x, int y) {
  float mottle = Fractal(x, y, 4, 3, 11);
  float grain = Hash(x, y, 12);
  float v = 0.80f + 0.16f * mottle + 0.08f * (grain - 0.5f);
  if (grain > 0.985f) v += 0.15f;  // a pale stone
  if (grain < 0.03f) v -= 0.22f;   // a dark pit
  return v;
}

}  // namespace

TextureData ProceduralTextures::Asphalt() {
  TextureData t(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float v = AsphaltGrain(x, y);
      Put(t, x, y, v, v, v * 1.02f);
    }
  return t;
}

TextureData ProceduralTextures::Grass() {
  TextureData t(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Patches of lush and dry grass, and blades: noise stretched along one direction.
      float patch = Fractal(x, y, 4, 3, 21);
      float blades =
          ValueNoise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.125f, kSize / 2, 22);
      float fine = Hash(x, y, 23);
      float v = 0.78f + 0.12f * patch + 0.14f * (blades - 0.5f) + 0.1f * (fine - 0.5f);
      float dry = std::clamp((patch - 0.55f) * 2.5f, 0.0f, 1.0f);
      Put(t, x, y, v * (0.86f + 0.2f * dry), v, v * (0.8f - 0.1f * dry));
    }
  return t;
}

TextureData ProceduralTextures::Water() {
  TextureData t(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Ripples stretched across the flow and a few glints; the material's colour gives the hue.
      float swell = Fractal(x, y, 4, 3, 41);
      float ripple =
          ValueNoise(static_cast<float>(x) * 0.125f, static_cast<float>(y) * 0.5f, kSize / 2, 42);
      float glint = std::clamp((Hash(x / 2, y / 2, 43) - 0.97f) * 20.0f, 0.0f, 0.4f);
      float v = std::clamp(0.72f + 0.16f * swell + 0.16f * (ripple - 0.5f) + glint, 0.0f, 1.0f);
      Put(t, x, y, v, v, v);
    }
  return t;
}

TextureData ProceduralTextures::Dirt() {
  TextureData t(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Broad damp and dry blotches, ruts of sand, and small pebbles.
      float blotch = Fractal(x, y, 3, 4, 31);
      float sand = Fractal(x, y, 16, 2, 32);
      float pebble = Hash(x / 2, y / 2, 33);
      // Blotches stay faint: strong ones would mark out every repeat of the tile on a large
      // ground.
      float v = 0.8f + 0.12f * blotch + 0.1f * (sand - 0.5f) + 0.06f * (Hash(x, y, 34) - 0.5f);
      if (pebble > 0.97f) v += 0.12f;
      if (pebble < 0.02f) v -= 0.15f;
      Put(t, x, y, v, v * 0.96f, v * 0.9f);
    }
  return t;
}

TextureData ProceduralTextures::RoadMarking() {
  // Worn white paint: mostly solid, with grains of road showing through.
  constexpr int kWide = 32, kLong = 128;
  TextureData t(kWide, kLong);
  for (int y = 0; y < kLong; ++y)
    for (int x = 0; x < kWide; ++x) {
      float wear = Fractal(x * kSize / kWide, y * kSize / kLong, 8, 2, 41);
      float v = wear > 0.72f && Hash(x, y, 42) > 0.5f ? 0.55f : 0.95f + 0.05f * Hash(x, y, 43);
      Put(t, x, y, v, v, v);
    }
  return t;
}

TextureData ProceduralTextures::BayMarking() {
  // The bay seen from above: asphalt with a painted outline round three sides and a dashed
  // line across the open end (texture v runs from the open end, 0, to the deep end, 1).
  TextureData t(kSize, kSize);
  constexpr int kLine = 14, kDash = 24;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      bool side = x < kLine || x >= kSize - kLine;
      bool deep = y >= kSize - kLine;
      bool open = y < kLine / 2 && (x / kDash) % 2 == 0;
      float g = AsphaltGrain(x, y) * 0.42f;
      if (side || deep || open) {
        float v = Hash(x, y, 51) > 0.93f ? 0.75f : 0.97f;
        Put(t, x, y, v, v, v);
      } else {
        Put(t, x, y, g, g, g * 1.03f);
      }
    }
  return t;
}

namespace {

/// How far `p` lies inside the triangle `a b c` (listed anticlockwise): the distance to its
/// nearest edge, negative outside.
float InsideTriangle(float px, float py, const float (&t)[3][2]) {
  float inside = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const float* a = t[i];
    const float* b = t[(i + 1) % 3];
    float ex = b[0] - a[0], ey = b[1] - a[1];
    float length = std::sqrt(ex * ex + ey * ey);
    inside = std::min(inside, (ex * (py - a[1]) - ey * (px - a[0])) / length);
  }
  return inside;
}

/// The distance from `p` to the segment from (x, y0) up to (x, y1), minus `radius`: a capsule.
float FromCapsule(float px, float py, float x, float y0, float y1, float radius) {
  float dy = py < y0 ? y0 - py : py > y1 ? py - y1 : 0;
  return std::sqrt((px - x) * (px - x) + dy * dy) - radius;
}

}  // namespace

TextureData ProceduralTextures::WarningSign() {
  // In texture coordinates with v up (row 0 is the bottom of a face): the apex near the top.
  constexpr float kCorners[3][2] = {{0.06f, 0.1f}, {0.94f, 0.1f}, {0.5f, 0.9f}};
  constexpr float kOutline = 0.075f;  // the dark rim, as painted signs have
  constexpr float kAmber[3] = {1.0f, 0.72f, 0.05f}, kInk[3] = {0.09f, 0.08f, 0.07f};
  TextureData t(kSize, kSize);
  const float pixel = 1.0f / kSize;
  auto coverage = [pixel](float distanceInside) {
    return std::clamp(distanceInside / pixel + 0.5f, 0.0f, 1.0f);
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float u = (static_cast<float>(x) + 0.5f) * pixel, v = (static_cast<float>(y) + 0.5f) * pixel;
      float inside = InsideTriangle(u, v, kCorners);
      float mark = std::min(FromCapsule(u, v, 0.5f, 0.4f, 0.64f, 0.045f),
                            FromCapsule(u, v, 0.5f, 0.27f, 0.27f, 0.055f));
      // Amber only inside the rim and off the mark; ink elsewhere within the sign.
      float amber = std::min(coverage(inside - kOutline), coverage(mark));
      float c[3];
      for (int i = 0; i < 3; ++i) c[i] = kInk[i] + (kAmber[i] - kInk[i]) * amber;
      Put(t, x, y, c[0], c[1], c[2], coverage(inside));
    }
  return t;
}

TextureData ProceduralTextures::White() {
  TextureData t(4, 4);
  return t;
}

namespace {

/// A white shape on a transparent ground, its edge smoothed over a pixel: `inside` gives the
/// signed distance (in pixels, negative inside) of a pixel centre from the shape's edge.
template <class Distance>
TextureData WhiteShape(int side, Distance inside) {
  TextureData t(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      Put(t, x, y, 1, 1, 1, std::clamp(0.5f - inside(x + 0.5f, y + 0.5f), 0.0f, 1.0f));
  return t;
}

constexpr int kShapeSide = 128;

}  // namespace

TextureData ProceduralTextures::Round() {
  float c = kShapeSide / 2.0f;
  return WhiteShape(kShapeSide, [c](float x, float y) { return std::hypot(x - c, y - c) - c; });
}

TextureData ProceduralTextures::Pedal() {
  float half = kShapeSide / 2.0f, r = kShapeSide * kPedalRounding;
  return WhiteShape(kShapeSide, [=](float x, float y) {
    float qx = std::abs(x - half) - (half - r), qy = std::abs(y - half) - (half - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
  });
}

TextureData ProceduralTextures::Placeholder() {
  // Loud on purpose: nobody mistakes it for a real surface.
  constexpr int kCell = 8, kCells = 8;
  TextureData t(kCell * kCells, kCell * kCells);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      Put(t, x, y, magenta ? 1 : 0, 0, magenta ? 1 : 0);
    }
  return t;
}

TextureData ProceduralTextures::ContactShadow() {
  // White, with an alpha that is dense in the middle and fades to nothing at the rim: the soft
  // dark patch a vehicle leaves on the ground under it (the material's colour darkens it).
  constexpr int kSize = 64;
  TextureData t(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      float v = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      // A rounded rectangle's distance, so a long vehicle's patch is not an ellipse.
      float du = std::max(std::abs(u) - 0.45f, 0.0f), dv = std::max(std::abs(v) - 0.45f, 0.0f);
      float d = std::sqrt(du * du + dv * dv) / 0.55f;
      float a = std::clamp(1 - d, 0.0f, 1.0f);
      t.at(x, y)[3] = static_cast<uint8_t>(std::lround(255 * a * a * (3 - 2 * a)));
    }
  return t;
}

bool ProceduralTextures::IsKnownName(std::string_view name) {
  for (std::string_view known :
       {"asphalt", "grass", "dirt", "water", "roadMarking", "bayMarking", "warningSign", "white",
        "round", "pedal", "placeholder", "contactShadow"})
    if (name == known) return true;
  return false;
}

TextureData ProceduralTextures::Make(std::string_view name) {
  if (name == "asphalt") return Asphalt();
  if (name == "grass") return Grass();
  if (name == "dirt") return Dirt();
  if (name == "water") return Water();
  if (name == "roadMarking") return RoadMarking();
  if (name == "bayMarking") return BayMarking();
  if (name == "warningSign") return WarningSign();
  if (name == "white") return White();
  if (name == "round") return Round();
  if (name == "pedal") return Pedal();
  if (name == "placeholder") return Placeholder();
  if (name == "contactShadow") return ContactShadow();
  return {};
}

}  // namespace gb
