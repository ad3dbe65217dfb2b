// The smaller levels of a texture: their sizes down to 1 x 1 and the mean each texel takes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/TextureMips.h"

namespace gb {
namespace {

/// A texture whose texels have the given red values, row by row; green, blue and alpha fixed.
TextureData Reds(int width, int height, const std::vector<uint8_t>& reds) {
  TextureData t(width, height);
  for (int i = 0; i < width * height; ++i) {
    t.rgba[i * 4] = reds[i];
    t.rgba[i * 4 + 1] = 40;
    t.rgba[i * 4 + 3] = 200;
  }
  return t;
}

TEST(TextureMips, EachLevelHalvesTheSidesAndTakesTheRoundedMeanOfWhatItCovers) {
  struct Case {
    const char* what;
    TextureData level;
    int width, height;
    std::vector<uint8_t> reds;
  };
  const Case cases[] = {
      {"2 x 2 to one texel, rounded to nearest", Reds(2, 2, {0, 10, 20, 31}), 1, 1, {15}},
      {"a row keeps its one texel high", Reds(4, 1, {0, 100, 200, 255}), 2, 1, {50, 228}},
      {"a column keeps its one texel wide", Reds(1, 2, {9, 0}), 1, 1, {5}},
      {"an odd side leaves its last column out", Reds(3, 1, {10, 20, 250}), 1, 1, {15}},
      {"1 x 1 stays as it is", Reds(1, 1, {77}), 1, 1, {77}},
  };
  for (const Case& c : cases) {
    TextureData half = HalfLevel(c.level);
    ASSERT_EQ(half.width, c.width) << c.what;
    ASSERT_EQ(half.height, c.height) << c.what;
    for (size_t i = 0; i < c.reds.size(); ++i) {
      EXPECT_EQ(half.rgba[i * 4], c.reds[i]) << c.what << ", texel " << i;
      EXPECT_EQ(half.rgba[i * 4 + 1], 40) << c.what << ": an even channel keeps its value";
      EXPECT_EQ(half.rgba[i * 4 + 3], 200) << c.what << ": alpha is averaged like colour";
    }
  }
}

}  // namespace
}  // namespace gb
