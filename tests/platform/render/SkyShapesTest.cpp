#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SkyRenderer.h"
#include "platform/render/SkyShapes.h"

namespace gb {
namespace {

// The clouds as they were worked out per pixel: the tile must show the same field.
float DirectDensity(float x, float y) {
  return std::sin(x * 0.9f + 1.7f * std::sin(y * 0.6f)) *
             std::sin(y * 1.1f + 1.3f * std::sin(x * 0.5f)) +
         0.5f * std::sin(x * 2.3f - y * 1.7f + 1.0f) * std::sin(y * 2.9f + x * 0.8f) +
         0.25f * std::sin(x * 5.1f + y * 4.3f) * std::sin(y * 5.7f - x * 3.1f);
}

TEST(SkyShapes, CloudTileHoldsTheFieldAndRepeatsSeamlessly) {
  constexpr int kSize = 64;
  std::vector<uint8_t> tile = SkyShapes::CloudTile(kSize);
  ASSERT_EQ(tile.size(), size_t{kSize * kSize});
  float texel = SkyShapes::kCloudTile / kSize;
  int clear = 0, thick = 0;
  for (int j = 0; j < kSize; ++j)
    for (int i = 0; i < kSize; ++i) {
      float x = (static_cast<float>(i) + 0.5f) * texel, y = (static_cast<float>(j) + 0.5f) * texel;
      float expected = std::clamp(DirectDensity(x, y) - 0.2f, 0.0f, 1.0f) * 255;
      ASSERT_NEAR(tile[static_cast<size_t>(j * kSize + i)], expected, 1.01f) << i << "," << j;
      clear += tile[static_cast<size_t>(j * kSize + i)] == 0;
      thick += tile[static_cast<size_t>(j * kSize + i)] == 255;
    }
  EXPECT_GT(clear, 0) << "the sky has gaps between its clouds";
  EXPECT_GT(thick, 0);
  // One tile over, the field is the same: no seam where the tile repeats.
  for (float x : {0.3f, 7.1f, 40.0f})
    for (float y : {0.0f, 2.5f, 61.0f}) {
      EXPECT_NEAR(SkyShapes::CloudDensity(x, y),
                  SkyShapes::CloudDensity(x + SkyShapes::kCloudTile, y), 2e-3f);
      EXPECT_NEAR(SkyShapes::CloudDensity(x, y),
                  SkyShapes::CloudDensity(x, y + SkyShapes::kCloudTile), 2e-3f);
    }
}

TEST(SkyRenderer, SkyCoversOnlyTheScreenAboveTheHorizon) {
  // A 90° view (the edge rays at 45°), pitched down by `pitch` degrees round its right axis.
  auto view = [](float pitch) {
    float r = pitch * 3.14159265f / 180;
    SkyRenderer::View v;
    v.rayRight = {1, 0, 0};
    v.rayUp = {0, std::cos(r), std::sin(r)};
    v.rayForward = {0, -std::sin(r), std::cos(r)};
    return v;
  };
  std::array<Vector2, 5> corners{};
  struct Case {
    float pitch;
    int corners;
    float lowest;  ///< the polygon's lowest y on the screen
    const char* what;
  };
  for (const Case& c :
       {Case{0, 4, 0, "level: the upper half"}, Case{-60, 4, -1, "looking up: all of it"},
        Case{60, 0, 0, "looking down past the top edge: none"},
        Case{20, 4, std::tan(20 * 3.14159265f / 180), "a little down"}}) {
    int n = SkyRenderer::AboveHorizon(view(c.pitch), corners);
    ASSERT_EQ(n, c.corners) << c.what;
    if (n == 0) continue;
    float lowest = 1;
    for (int i = 0; i < n; ++i) lowest = std::min(lowest, corners[static_cast<size_t>(i)].y);
    EXPECT_NEAR(lowest, c.lowest, 1e-4f) << c.what;
  }
  // Rolled and pitched down: only the top left corner sees the sky, a triangle of it.
  SkyRenderer::View rolled;
  rolled.rayRight = {0.7071f, -0.7071f, 0};
  rolled.rayUp = {-0.7071f, 0.7071f, 0};
  rolled.rayForward = {0, -1.06f, 1};
  ASSERT_EQ(SkyRenderer::AboveHorizon(rolled, corners), 3);
  for (int i = 0; i < 3; ++i) {
    Vector2 p = corners[static_cast<size_t>(i)];
    EXPECT_GE(-0.7071f * p.x + 0.7071f * p.y - 1.06f, -1e-4f) << "corner " << i;
  }
}

}  // namespace
}  // namespace gb
