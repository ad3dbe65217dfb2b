#include "platform/render/SkyShapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace gb {
namespace {

/// A sine and cosine of one phase, so that sin(a + b) = sin a cos b + cos a sin b can be put
/// together from a column's phases and a row's.
struct Phase {
  float s = 0, c = 0;
  explicit Phase(float angle = 0) : s(std::sin(angle)), c(std::cos(angle)) {}
};
float SinOfSum(Phase a, Phase b) { return a.s * b.c + a.c * b.s; }
float SinOfDifference(Phase a, Phase b) { return a.s * b.c - a.c * b.s; }

/// The phases of the field that depend on x alone (or on y alone, for a row): with them a
/// texel costs a few multiplications instead of twelve sines.
struct ColumnPhases {
  Phase x09, warpOfX, x23, x08, x51, x31;
  explicit ColumnPhases(float x)
      : x09(0.9f * x),
        warpOfX(1.3f * std::sin(0.5f * x)),
        x23(2.3f * x + 1.0f),
        x08(0.8f * x),
        x51(5.1f * x),
        x31(3.1f * x) {}
};
struct RowPhases {
  Phase warpOfY, y11, y17, y29, y43, y57;
  explicit RowPhases(float y)
      : warpOfY(1.7f * std::sin(0.6f * y)),
        y11(1.1f * y),
        y17(1.7f * y),
        y29(2.9f * y),
        y43(4.3f * y),
        y57(5.7f * y) {}
};

float Density(const ColumnPhases& x, const RowPhases& y) {
  float large = SinOfSum(x.x09, y.warpOfY) * SinOfSum(y.y11, x.warpOfX);
  float middle = SinOfDifference(x.x23, y.y17) * SinOfSum(y.y29, x.x08);
  float small = SinOfSum(x.x51, y.y43) * SinOfDifference(y.y57, x.x31);
  return large + 0.5f * middle + 0.25f * small;
}

}  // namespace

float SkyShapes::CloudDensity(float x, float y) { return Density(ColumnPhases(x), RowPhases(y)); }

std::vector<uint8_t> SkyShapes::CloudTile(int size) {
  assert(size > 0 && "a cloud tile needs at least one texel");
  auto n = static_cast<size_t>(size);
  float texel = kCloudTile / static_cast<float>(size);
  std::vector<ColumnPhases> columns;
  columns.reserve(n);
  for (int i = 0; i < size; ++i) columns.emplace_back((static_cast<float>(i) + 0.5f) * texel);
  std::vector<uint8_t> bytes(n * n);
  for (size_t j = 0; j < n; ++j) {
    RowPhases row((static_cast<float>(j) + 0.5f) * texel);
    for (size_t i = 0; i < n; ++i) {
      float t = std::clamp(Density(columns[i], row) - 0.2f, 0.0f, 1.0f);
      bytes[j * n + i] = static_cast<uint8_t>(std::lround(t * 255));
    }
  }
  return bytes;
}

float SkyShapes::FarRidge(float a) {
  return 0.035f + 0.016f * std::sin(a * 5 + 0.4f) + 0.009f * std::sin(a * 11 + 3);
}

float SkyShapes::NearRidge(float a) {
  return 0.018f + 0.014f * std::sin(a * 3 + 1.3f) + 0.007f * std::sin(a * 13) +
         0.004f * std::sin(a * 29 + 2);
}

}  // namespace gb
