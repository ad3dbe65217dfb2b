// Textures by name: made in code, read from PNG files, and what a missing or broken file gives
// (a clear error naming it, once, and the magenta and black placeholder).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Compares size and every byte against a freshly made placeholder, so it relies on Placeholder()
// giving the same picture each time it is called.
bool IsPlaceholder(const TextureData& t) {
  TextureData expected = ProceduralTextures::Placeholder();
  return t.width == expected.width && t.height == expected.height && t.rgba == expected.rgba;
}

// Writes one good and one broken file, then looks names up through Get: a good one must stay
// silent, a bad one must log once however often it is asked for.
TEST(TextureLibrary, ReadsPngFilesAndReportsMissingOrBrokenOnesOnceWithAPlaceholder) {
  TempFolder folder;
  // The folder has to exist first: neither the PNG writer nor an ofstream creates missing
  // directories.
  std::filesystem::create_directories(folder.path() / "textures");
  const uint8_t pixels[2 * 1 * 4] = {10, 20, 30, 255, 200, 100, 50, 128};
  // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
  ASSERT_TRUE(stbi_write_png((folder.path() / "textures" / "sign.png").string().c_str(), 2, 1, 4,
                             pixels, 8));
  std::ofstream(folder.path() / "textures" / "broken.png") << "not an image";
  TextureLibrary library(folder.path() / "textures");

  log::Capture capture;
  const TextureData& sign = library.Get("sign");
  ASSERT_EQ(sign.width, 2);
  ASSERT_EQ(sign.height, 1);
  // The second pixel is half transparent on purpose. Had loading multiplied colour by alpha, 200,
  // 100, 50 would come back as about 100, 50, 25.
  EXPECT_EQ(sign.rgba, std::vector<uint8_t>(pixels, pixels + 8));
  EXPECT_EQ(library.Get("sign.png").rgba, sign.rgba) << "the extension may be given";
  EXPECT_EQ(capture.text(), "");

  struct Case {
    const char* name;
    const char* says;
  } cases[] = {{"nowhere", "nowhere.png does not exist"},
               {"broken", "broken.png cannot be decoded"}};
  for (const Case& c : cases) {
    // A capture for each name, so the search for a second report below looks only at this name's
    // messages.
    log::Capture one;
    EXPECT_TRUE(IsPlaceholder(library.Get(c.name))) << c.name;
    EXPECT_TRUE(IsPlaceholder(library.Get(c.name))) << c.name;
    EXPECT_TRUE(one.contains(c.says)) << one.text();
    EXPECT_TRUE(one.contains("placeholder")) << one.text();
    // The first and last places of the text agree when it occurs once, but also when it is absent
    // (both npos), so the contains check above is needed too.
    EXPECT_EQ(one.text().find(c.says), one.text().rfind(c.says)) << "reported once";
  }
}

TEST(TextureLibrary, CheckKnowsCodeMadeFilesAndRenderTexturesWithoutDecoding) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "textures");
  // The content is no PNG, so Check can pass this name only by finding the file, not by reading
  // its pixels.
  std::ofstream(folder.path() / "textures" / "poster.png") << "checked, not decoded";
  TextureLibrary library(folder.path() / "textures");
  log::Capture capture;
  for (const char* name : {"", "asphalt", "grass", "dirt", "roadMarking", "bayMarking", "poster"})
    EXPECT_TRUE(library.Check(name, "test")) << name;
  // Nothing makes, stores or declares this name, so it fails; the second argument turns up as the
  // prefix of the message.
  EXPECT_FALSE(library.Check("mirror", "test"));
  EXPECT_TRUE(capture.contains("test: texture 'mirror'")) << capture.text();
  library.DeclareRenderTexture("rear", 128, 64);
  EXPECT_TRUE(library.Check("rear", "test"));
  EXPECT_TRUE(library.Get("rear").empty()) << "the GPU draws a render texture; it has no pixels";
}

// Pixels provided with a maker are made once, when first asked for; until then the name checks
// out without making them (a headless course never pays for its ground picture).
TEST(TextureLibrary, AProvidedMakerRunsOnceOnFirstUse) {
  // With no folder to read from, the pixels can come only from the provided maker.
  TextureLibrary library(std::filesystem::path("no-such-folder"));
  int made = 0;
  // Counts by reference: each std::function below holds its own copy of the lambda, yet they all
  // add to the same counter.
  auto maker = [&made] {
    ++made;
    TextureData t(1, 1);
    t.rgba = {1, 2, 3, 255};
    return t;
  };
  library.Provide("ground", std::function<TextureData()>(maker));
  EXPECT_TRUE(library.Check("ground", "test"));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(library.Get("ground").rgba, (std::vector<uint8_t>{1, 2, 3, 255}));
  library.Get("ground");
  EXPECT_EQ(made, 1);
  // Provided again (the course loaded again): made again on its next use, not before.
  library.Provide("ground", std::function<TextureData()>(maker));
  EXPECT_EQ(made, 1);
  // Providing again must have dropped the kept pixels, or this would return the old ones and the
  // count would stay at 1.
  library.Get("ground");
  EXPECT_EQ(made, 2);
}

// Damaged files of every sort decode to nothing with a reason, never a crash: some faults leave
// the decoder with no reason of its own.
TEST(TextureLibrary, DamagedPngsGiveAReasonAndThePlaceholder) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "textures");
  const uint8_t pixels[4 * 4 * 4] = {};
  std::string png = (folder.path() / "good.png").string();
  ASSERT_TRUE(stbi_write_png(png.c_str(), 4, 4, 4, pixels, 16));
  std::ifstream in(png, std::ios::binary);
  // Stream buffer iterators take the bytes raw, where istream_iterator would skip those that look
  // like whitespace. The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::vector<std::vector<uint8_t>> damaged;
  // Cuts at the PNG's own boundaries: an empty file, the 8-byte signature alone, a header stopped
  // between width and height, signature and whole header (8 + 25 bytes), and everything but the
  // closing 12-byte IEND chunk.
  for (size_t cut : {size_t{0}, size_t{8}, size_t{20}, size_t{33}, good.size() - 12})
    damaged.emplace_back(good.begin(), good.begin() + cut);
  auto huge = good;  // the header claims 10000 x 10000 pixels: 400 MB to decode
  // Width sits at byte 16 and height at 20, both big-endian: 0x00002710 is 10000. The header's
  // checksum is left as it was, and the size limit must still be the reason given.
  for (size_t at : {16, 20})
    huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x27, huge[at + 3] = 0x10;
  std::string why;
  // The undamaged bytes must decode, otherwise the failures below would say nothing about the
  // damage.
  ASSERT_FALSE(TextureLibrary::Decode(good, why).empty()) << why;
  damaged.push_back(huge);
  auto flipped = good;
  // One inverted byte in the middle may or may not stop the decoder, which is why the loop accepts
  // either result.
  flipped[good.size() / 2] ^= 0xff;
  damaged.push_back(flipped);

  TextureLibrary library(folder.path() / "textures");
  for (size_t k = 0; k < damaged.size(); ++k) {
    std::string reason;
    TextureData decoded = TextureLibrary::Decode(damaged[k], reason);
    // Exactly one of the two comes back: pixels without a reason, or a reason without pixels.
    EXPECT_TRUE(decoded.empty() ? !reason.empty() : reason.empty()) << k;
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before Get reads it.
    std::ofstream(folder.path() / "textures" / ("bad" + std::to_string(k) + ".png"),
                  std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged[k].data()),
               static_cast<std::streamsize>(damaged[k].size()));
    log::Capture capture;
    const TextureData& shown = library.Get("bad" + std::to_string(k));
    if (decoded.empty()) {
      EXPECT_TRUE(IsPlaceholder(shown)) << k;
      EXPECT_TRUE(capture.contains("cannot be decoded as a PNG (")) << capture.text();
    }
  }
  std::string reason;
  EXPECT_TRUE(TextureLibrary::Decode(huge, reason).empty());
  EXPECT_NE(reason.find("at most 8192"), std::string::npos) << reason;
}

TEST(TextureLibrary, ABadTextureNameInSceneDataIsReportedWhenTheSceneStartsHeadless) {
  // Starts before the game is built, so messages from loading, launch and the first frame are all
  // caught.
  log::Capture capture;
  TestGame game({R"({"name": "s", "objects": [
    {"name": "Camera", "components": [{"type": "Camera", "targetTexture": "rearView"}]},
    {"name": "Sign", "components": [{"type": "MeshRenderer", "texture": "no-such-picture"}]},
    {"name": "Screen", "components": [{"type": "MeshRenderer", "texture": "rearView"}]},
    {"name": "Road", "components": [{"type": "MeshRenderer", "mesh": "plane", "texture": "asphalt"}]}
  ]})"});
  game.engine().Launch(0);
  game.Frames(1);
  EXPECT_TRUE(capture.contains("MeshRenderer on Sign: texture 'no-such-picture'"))
      << capture.text();
  EXPECT_FALSE(capture.contains("rearView")) << "a camera's render texture is a known name";
  EXPECT_FALSE(capture.contains("asphalt"));
}

TEST(ProceduralTextures, GroundsTileWithoutASeamAndDifferFromEachOther) {
  for (const char* name : {"asphalt", "grass", "dirt"}) {
    TextureData t = ProceduralTextures::Make(name);
    ASSERT_FALSE(t.empty()) << name;
    // Across the wrap (last column to first) the picture changes no more than between
    // neighbours inside it: a seam would show as a line every tile on a large ground.
    auto step = [&](int x0, int x1) {
      double sum = 0;
      // Bytes promote to int before the subtraction, so a darker neighbour gives a negative number
      // and not a wrapped one. Alpha is left out.
      for (int y = 0; y < t.height; ++y)
        for (int c = 0; c < 3; ++c) sum += std::abs(t.at(x0, y)[c] - t.at(x1, y)[c]);
      return sum / t.height;
    };
    double inside = 0;
    for (int x = 1; x < t.width; ++x) inside += step(x - 1, x);
    // A row of n columns has n - 1 neighbouring pairs: 4 columns give 0-1, 1-2 and 2-3.
    inside /= t.width - 1;
    // The comparison is strict, so a picture of one flat colour (0 against 0) fails as well.
    EXPECT_LT(step(t.width - 1, 0), inside * 2) << name;
  }
  auto mean = [](const TextureData& t, int channel) {
    double sum = 0;
    // Starts at the channel's offset and steps a whole pixel: channel 1 reads bytes 1, 5, 9 and so
    // on.
    for (size_t i = static_cast<size_t>(channel); i < t.rgba.size(); i += 4) sum += t.rgba[i];
    return sum / (t.rgba.size() / 4);
  };
  TextureData grass = ProceduralTextures::Grass(), dirt = ProceduralTextures::Dirt();
  EXPECT_GT(mean(grass, 1), mean(grass, 0)) << "grass is greener than red";
  EXPECT_GT(mean(dirt, 0), mean(dirt, 2)) << "dirt is warmer than blue";
  EXPECT_TRUE(ProceduralTextures::Make("nothing").empty());
}

TEST(ProceduralTextures, TheWarningSignIsAnAmberTriangleWithADarkRimAndMarkOnNothing) {
  TextureData t = ProceduralTextures::Make("warningSign");
  ASSERT_FALSE(t.empty());
  enum Looks { Clear, Amber, Dark };
  // Places as fractions across and up the face (texture rows run upwards on a face).
  struct Case {
    float u, v;
    Looks looks;
    const char* what;
  } cases[] = {
      {0.02f, 0.02f, Clear, "below the base, left"}, {0.1f, 0.8f, Clear, "beside the apex"},
      {0.9f, 0.8f, Clear, "beside the apex, right"}, {0.5f, 0.97f, Clear, "above the apex"},
      {0.3f, 0.2f, Amber, "the left of the face"},   {0.7f, 0.2f, Amber, "the right of the face"},
      {0.5f, 0.12f, Dark, "the rim along the base"}, {0.5f, 0.5f, Dark, "the stroke of the mark"},
      {0.5f, 0.27f, Dark, "the dot of the mark"},    {0.5f, 0.35f, Amber, "between stroke and dot"},
  };
  // Up the middle (u 0.5) the cases cross the rim at 0.12, the dot at 0.27, the gap at 0.35, the
  // stroke at 0.5 and empty space at 0.97.
  for (const Case& c : cases) {
    // Fractions stay below 1, so the truncated column and row stay inside the picture.
    const uint8_t* p = t.at(static_cast<int>(c.u * t.width), static_cast<int>(c.v * t.height));
    SCOPED_TRACE(c.what);
    if (c.looks == Clear) {
      // Only alpha counts here; whatever colour lies under a fully transparent pixel is left open.
      EXPECT_EQ(p[3], 0);
      continue;
    }
    EXPECT_EQ(p[3], 255);
    if (c.looks == Amber) {
      EXPECT_GT(p[0], 200);
      EXPECT_GT(p[1], 140);
      EXPECT_LT(p[2], 60);
    } else {
      // The brightest channel is under 60, so all three are.
      EXPECT_LT(std::max({p[0], p[1], p[2]}), 60);
    }
  }
}

}  // namespace
}  // namespace gb::test
