// Every sprite that the scene data names is one the UI can draw, so no screen shows the
// placeholder; and a name that is none is recognised as such.
#include <gtest/gtest.h>

#include <cmath>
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
    for (const char* icon :
         {"pause", "play", "camera", "mirror", "gear", "sound", "sound_off", "music", "restart",
          "home", "gas_pedal", "gear_up", "point_right", "point_down", "shift_dial"}) {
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

// A dial's ring or arc covers only its own band: every corner of it between the two radii (the
// outer one plus its smoothing pixel) and inside its sweep, and its triangles add up to the
// band's area, so the hidden middle is not filled as a fan from the centre would fill it.
TEST(SpritePainter, RingSectorsFillOnlyTheirBand) {
  struct Case {
    float inner, outer, from, sweep;
  };
  constexpr float kTurn = 2 * 3.14159265f;
  const Case cases[] = {
      {113, 138, 0, kTurn},                  // a whole band
      {113, 138, 0, 0.55f * kTurn},          // an arc clockwise from twelve o'clock
      {113, 138, kTurn, -0.35f * kTurn},     // one back from twelve o'clock
      {0, 60, 0.25f * kTurn, 0.1f * kTurn},  // a disc's sector
  };
  test::HeadlessUi ui;
  ui.Frame({0, 0}, false, [&] {
    for (const Case& c : cases) {
      ImDrawList& dl = *ImGui::GetBackgroundDrawList();
      int v0 = dl.VtxBuffer.Size, i0 = dl.IdxBuffer.Size;
      ImVec2 centre{400, 300};
      SpritePainter::FillRing(dl, centre, c.inner, c.outer, c.from, c.sweep, 0xff0000ffu);
      ASSERT_GT(dl.IdxBuffer.Size, i0);
      float lo = std::min(c.from, c.from + c.sweep), hi = std::max(c.from, c.from + c.sweep);
      for (int i = v0; i < dl.VtxBuffer.Size; ++i) {
        float dx = dl.VtxBuffer[i].pos.x - centre.x, dy = dl.VtxBuffer[i].pos.y - centre.y;
        float radius = std::hypot(dx, dy);
        EXPECT_GE(radius, c.inner - 0.01f);
        EXPECT_LE(radius, c.outer + 1.01f);
        if (radius < 1) continue;
        float angle = std::atan2(dx, -dy);  // clockwise from twelve o'clock
        while (angle < lo - 0.01f) angle += kTurn;
        EXPECT_LE(angle, hi + 0.01f) << c.from << "+" << c.sweep;
      }
      // Only the opaque triangles count: the fringe's are the smoothing pixel past the edge.
      float area = 0;
      for (int i = i0; i < dl.IdxBuffer.Size; i += 3) {
        const ImDrawVert& a = dl.VtxBuffer[dl.IdxBuffer[i]];
        const ImDrawVert& b = dl.VtxBuffer[dl.IdxBuffer[i + 1]];
        const ImDrawVert& d = dl.VtxBuffer[dl.IdxBuffer[i + 2]];
        if ((a.col >> IM_COL32_A_SHIFT) == 0 || (b.col >> IM_COL32_A_SHIFT) == 0 ||
            (d.col >> IM_COL32_A_SHIFT) == 0)
          continue;
        area += std::abs((b.pos.x - a.pos.x) * (d.pos.y - a.pos.y) -
                         (d.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) /
                2;
      }
      float hard = c.outer - 0.5f;
      float expected = std::abs(c.sweep) / 2 * (hard * hard - c.inner * c.inner);
      EXPECT_NEAR(area, expected, expected * 0.02f) << c.inner << ".." << c.outer;
    }
  });
}

}  // namespace
}  // namespace gb
