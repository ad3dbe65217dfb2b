// PNG files written row by row: what the decoder reads back is what was written, and a file
// that cannot be made or is left short says so instead of passing for a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/render/PngStream.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

TextureData ReadBack(const std::filesystem::path& file, std::string& reason) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return TextureLibrary::Decode(bytes, reason);
}

TEST(PngStream, WritesRowsThatDecodeToTheSamePixels) {
  TempFolder folder;
  // Flat runs, gradients both ways and noise, so every filter gets picked somewhere; one
  // picture tall enough that its compressed bytes span several chunks.
  struct Case {
    int width, height;
  };
  for (Case c : {Case{1, 1}, Case{37, 5}, Case{640, 300}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 4);
    uint32_t noise = 12345;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * c.width + x) * 4];
        noise = noise * 1664525u + 1013904223u;
        p[0] = static_cast<uint8_t>(x * 7);
        p[1] = static_cast<uint8_t>(y * 3);
        p[2] = y % 3 == 0 ? static_cast<uint8_t>(noise >> 24) : 200;
        p[3] = static_cast<uint8_t>(255 - x);
        if (y % 4 == 3)  // each byte the mean of its left and upper neighbours
          for (int k = 0; k < 4; ++k)
            p[k] = static_cast<uint8_t>(((x ? p[k - 4] : 0) + p[k - c.width * 4]) / 2);
      }
    std::filesystem::path file = folder.path() / "picture.png";
    PngStream png(file, c.width, c.height);
    for (int y = 0; y < c.height; ++y) png.AddRow(&pixels[static_cast<size_t>(y) * c.width * 4]);
    ASSERT_EQ(png.Finish(), "");
    std::string reason;
    TextureData read = ReadBack(file, reason);
    ASSERT_EQ(reason, "");
    EXPECT_EQ(read.width, c.width);
    EXPECT_EQ(read.height, c.height);
    EXPECT_TRUE(read.rgba == pixels) << "the pixels differ";
  }
}

TEST(PngStream, SaysWhyAndLeavesNoFileWhenThePictureCannotBeWrittenWhole) {
  TempFolder folder;
  std::filesystem::path missing = folder.path() / "no-such-folder" / "a.png";
  PngStream unmade(missing, 4, 4);
  EXPECT_NE(unmade.Finish().find("cannot be made"), std::string::npos);

  std::filesystem::path file = folder.path() / "short.png";
  PngStream short_(file, 2, 3);
  const uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  short_.AddRow(row);
  std::string error = short_.Finish();
  EXPECT_NE(error.find("1 rows given of its 3"), std::string::npos) << error;
  EXPECT_NE(error.find(file.string()), std::string::npos) << "names the file: " << error;
  EXPECT_FALSE(std::filesystem::exists(file));

  if (std::filesystem::exists("/dev/full")) {
    PngStream full("/dev/full", 64, 64);
    std::vector<uint8_t> noise(64 * 4);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 131);
    for (int y = 0; y < 64; ++y) full.AddRow(noise.data());
    EXPECT_NE(full.Finish().find("disk full"), std::string::npos) << "a full disk is no success";
  }
}

}  // namespace
}  // namespace gb::test
