// Every sprite that the scene data names is one the UI can draw, so no screen shows the
// placeholder; and a name that is none is recognised as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/ads/HeadlessUi.h"
#include "platform/render/SpritePainter.h"

namespace gb {
namespace {

void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
        out.insert(value.get<std::string>());
      CollectSprites(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) CollectSprites(v, out);
  }
}

TEST(SpritePainter, DrawsEverySpriteTheScenesName) {
  std::set<std::string> sprites;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(GEARBAY_DATA_DIR) / "scenes"))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      CollectSprites(nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false), sprites);
    }
  ASSERT_FALSE(sprites.empty());
  for (const std::string& name : sprites) EXPECT_TRUE(SpritePainter::IsKnown(name)) << name;
  for (const char* unknown : {"", "avatar", "avatarX", "rank", "flag_of_nowhere"})
    EXPECT_FALSE(SpritePainter::IsKnown(unknown)) << unknown;
  EXPECT_TRUE(SpritePainter::IsKnown("avatar12")) << "any numbered avatar has colours";
}

TEST(SpritePainter, IconsDrawInTheSquareInTheMiddleOfAWideBox) {
  test::HeadlessUi ui;
  ui.Frame({0, 0}, false, [] {
    for (const char* icon : {"pause", "play", "camera", "mirror", "gear", "sound", "sound_off",
                             "music", "restart", "home"}) {
      ImDrawList& dl = *ImGui::GetBackgroundDrawList();
      int before = dl.VtxBuffer.Size;
      // A 200 x 60 button at x 100: the icon belongs in the 60 x 60 square at x 170..230.
      EXPECT_TRUE(SpritePainter::Paint(dl, icon, {100, 100, 200, 60}, Color{1, 1, 1, 1})) << icon;
      ASSERT_GT(dl.VtxBuffer.Size, before) << icon << " drew nothing";
      for (int i = before; i < dl.VtxBuffer.Size; ++i) {
        ImVec2 p = dl.VtxBuffer[i].pos;
        EXPECT_TRUE(p.x > 165 && p.x < 235 && p.y > 95 && p.y < 165)
            << icon << " reaches " << p.x << "," << p.y;
      }
    }
  });
}

}  // namespace
}  // namespace gb
