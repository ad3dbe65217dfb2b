// A label's lines each take the label's alignment: a centred two-line button caption ("GEAR\nUP")
// centres both lines, not the block with its lines flush left; wrapped lines too.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "platform/render/UiPainter.h"
#include "platform/ui/Text.h"

namespace gb {
namespace {

struct Span {
  float left = 1e9f, right = -1e9f;
  float centre() const { return (left + right) / 2; }
};

class UiPainterText : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing to remember between runs
    font_ = io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }

  /// The horizontal extent of the glyphs painted on each line of `text` in `r` (no shadow: the
  /// label is dark).
  std::vector<Span> Lines(const std::string& caption, TextAnchor alignment, const Rect& r) {
    Text text;
    text.text = caption;
    text.fontSize = 20;
    text.alignment = alignment;
    text.color = Color{0.1f, 0.1f, 0.1f, 1};
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    int from = dl.VtxBuffer.Size;
    UiPainter::PaintText(dl, font_, text, r, 1, 1);
    std::vector<Span> lines;
    float top = 1e9f;
    for (int i = from; i < dl.VtxBuffer.Size; ++i) top = std::min(top, dl.VtxBuffer[i].pos.y);
    for (int i = from; i < dl.VtxBuffer.Size; ++i) {
      const ImDrawVert& v = dl.VtxBuffer[i];
      auto line = static_cast<size_t>((v.pos.y - top) / 20);  // a glyph's quad stays in its line
      if (lines.size() <= line) lines.resize(line + 1);
      lines[line].left = std::min(lines[line].left, v.pos.x);
      lines[line].right = std::max(lines[line].right, v.pos.x);
    }
    return lines;
  }

  ImFont* font_ = nullptr;
};

TEST_F(UiPainterText, EveryLineTakesTheAlignment) {
  const Rect box{100, 100, 400, 120};
  std::vector<Span> centred = Lines("A LONGER FIRST LINE\nUP", TextAnchor::Center, box);
  ASSERT_EQ(centred.size(), 2u);
  for (const Span& line : centred) EXPECT_NEAR(line.centre(), 300, 2);

  std::vector<Span> right = Lines("A LONGER FIRST LINE\nUP", TextAnchor::Right, box);
  ASSERT_EQ(right.size(), 2u);
  for (const Span& line : right) EXPECT_NEAR(line.right, 500, 2);

  std::vector<Span> left = Lines("A LONGER FIRST LINE\nUP", TextAnchor::Left, box);
  ASSERT_EQ(left.size(), 2u);
  for (const Span& line : left) EXPECT_NEAR(line.left, 100, 2);
}

TEST_F(UiPainterText, WrappedLinesAreCentredInTheBox) {
  // Too long for one line of a 160 px box: wraps between words, each line centred in the box.
  std::vector<Span> lines =
      Lines("shift in the green for a perfect shift", TextAnchor::Center, {0, 0, 160, 200});
  ASSERT_GE(lines.size(), 2u);
  for (const Span& line : lines) {
    EXPECT_NEAR(line.centre(), 80, 2);
    EXPECT_GE(line.left, -1);
    EXPECT_LE(line.right, 161);
  }
}

TEST_F(UiPainterText, ATurnedPictureTurnsClockwiseAboutItsCentre) {
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;  // just the triangle's own three corners
  int from = dl.VtxBuffer.Size;
  dl.AddTriangleFilled({110, 100}, {100, 110}, {100, 100}, 0xffffffff);
  UiPainter::Turn(dl, from, {100, 100}, 90);
  // A quarter turn clockwise on the screen: right of the centre goes below it, below goes left.
  ASSERT_EQ(dl.VtxBuffer.Size - from, 3);
  EXPECT_NEAR(dl.VtxBuffer[from].pos.x, 100, 1e-3f);
  EXPECT_NEAR(dl.VtxBuffer[from].pos.y, 110, 1e-3f);
  EXPECT_NEAR(dl.VtxBuffer[from + 1].pos.x, 90, 1e-3f);
  EXPECT_NEAR(dl.VtxBuffer[from + 1].pos.y, 100, 1e-3f);
  EXPECT_NEAR(dl.VtxBuffer[from + 2].pos.x, 100, 1e-3f);
}

}  // namespace
}  // namespace gb
