// The UI renderer in a real window: every draw list of a frame lands where it was drawn (the
// lists share one pair of stores), clip rectangles hold, commands whose clip cuts nothing share
// a draw, and the stores grow once for a bigger UI, then stay, even past 64K vertices (draws
// that start at a vertex offset). Needs a display:
// ctest runs it through tools/with-display with GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/render/DrawTally.h"
#include "support/GlTestWindow.h"

namespace gb::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255), kGreen = IM_COL32(0, 255, 0, 255),
                kBlue = IM_COL32(0, 0, 255, 255);

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

class RenderedUiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("GEARBAY_RENDER_TEST"))
      GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
    ASSERT_EQ(window_.Open(kWidth, kHeight), "");
  }
  void TearDown() override { window_.Close(); }

  void Draw(const std::function<void()>& build) {
    DrawTally::Restart();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    build();
    ImGui::Render();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window_.DrawUi();
    pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  Pixel At(int x, int y) const {  // y from the top
    const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }
  /// `count` small squares along the top row, the last one `last`'s colour at the left.
  static void Squares(int count, ImU32 last) {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (int i = 0; i < count - 1; ++i) {
      float x = 100 + static_cast<float>(i % 200);
      dl.AddRectFilled({x, 0}, {x + 1, 10}, kBlue);
    }
    dl.AddRectFilled({0, 0}, {20, 20}, last);
  }

  GlTestWindow window_;
  std::vector<uint8_t> pixels_;
};

TEST_F(RenderedUiDraw, EachListOfAFrameLandsWhereItWasDrawnInsideItsClip) {
  Draw([] {
    ImDrawList& back = *ImGui::GetBackgroundDrawList();
    back.AddRectFilled({10, 10}, {100, 100}, kRed);
    back.PushClipRect({10, 120}, {150, 170}, true);
    back.AddRectFilled({10, 120}, {300, 170}, kBlue);
    back.PopClipRect();
    ImGui::GetForegroundDrawList()->AddRectFilled({200, 10}, {300, 100}, kGreen);
  });
  EXPECT_EQ(At(50, 50), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(250, 50), (Pixel{0, 255, 0}));  // the second list, later in the same stores
  EXPECT_EQ(At(100, 150), (Pixel{0, 0, 255}));
  EXPECT_EQ(At(200, 150), (Pixel{0, 0, 0}));  // outside the clip
  EXPECT_EQ(At(150, 50), (Pixel{0, 0, 0}));
}

TEST_F(RenderedUiDraw, CommandsWhoseClipCutsNothingShareADraw) {
  // Red at the left, a blue bar in a clip, green at the right; the clip is (100,0)-(200,50).
  struct Case {
    const char* what;
    float barFrom, barTo;  ///< the bar's extent along x
    int draws;
  };
  for (const Case& c :
       {Case{"a bar inside its clip", 110, 190, 1}, Case{"a bar the clip cuts", 60, 260, 3}}) {
    Draw([&c] {
      ImDrawList& dl = *ImGui::GetBackgroundDrawList();
      dl.AddRectFilled({0, 0}, {50, 50}, kRed);
      dl.PushClipRect({100, 0}, {200, 50}, true);
      dl.AddRectFilled({c.barFrom, 10}, {c.barTo, 40}, kBlue);
      dl.PopClipRect();
      dl.AddRectFilled({250, 0}, {300, 50}, kGreen);
    });
    EXPECT_EQ(DrawTally::frame()[static_cast<size_t>(DrawPass::Ui)], c.draws) << c.what;
    EXPECT_EQ(At(25, 25), (Pixel{255, 0, 0})) << c.what;
    EXPECT_EQ(At(150, 25), (Pixel{0, 0, 255})) << c.what;
    EXPECT_EQ(At(275, 25), (Pixel{0, 255, 0})) << c.what;
    EXPECT_EQ(At(80, 25), (Pixel{0, 0, 0})) << c.what << ": cut at the clip's left";
    EXPECT_EQ(At(220, 25), (Pixel{0, 0, 0})) << c.what << ": cut at the clip's right";
  }
  // A clip that cuts, a shape inside it drawn unclipped, then the same clip again: one scissor
  // serves all three. A shape outside that clip before it needs a draw of its own.
  Draw([] {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    dl.PushClipRect({100, 0}, {200, 50}, true);
    dl.AddRectFilled({60, 0}, {260, 10}, kBlue);
    dl.PopClipRect();
    dl.AddRectFilled({120, 20}, {180, 30}, kRed);
    dl.PushClipRect({100, 0}, {200, 50}, true);
    dl.AddRectFilled({60, 40}, {260, 50}, kBlue);
    dl.PopClipRect();
  });
  EXPECT_EQ(DrawTally::frame()[static_cast<size_t>(DrawPass::Ui)], 1);
  EXPECT_EQ(At(150, 25), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(80, 5), (Pixel{0, 0, 0}));
  EXPECT_EQ(At(220, 45), (Pixel{0, 0, 0}));
  Draw([] {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    dl.AddRectFilled({0, 0}, {50, 50}, kRed);
    dl.PushClipRect({100, 0}, {200, 50}, true);
    dl.AddRectFilled({60, 0}, {260, 10}, kBlue);
    dl.PopClipRect();
  });
  EXPECT_EQ(DrawTally::frame()[static_cast<size_t>(DrawPass::Ui)], 2);
  EXPECT_EQ(At(25, 25), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(80, 5), (Pixel{0, 0, 0}));
}

TEST_F(RenderedUiDraw, TheStoresGrowOnceForABiggerUiThenHold) {
  Draw([] { Squares(300, kRed); });
  size_t vertices = window_.ui().vertexCapacity(), indices = window_.ui().indexCapacity();
  for (int count : {200, 300, 250}) {
    Draw([count] { Squares(count, kGreen); });
    EXPECT_EQ(window_.ui().vertexCapacity(), vertices);
    EXPECT_EQ(window_.ui().indexCapacity(), indices);
    EXPECT_EQ(At(5, 5), (Pixel{0, 255, 0}));
  }
  // 20 000 squares are 80 000 vertices: past what 16-bit indices reach from one start.
  Draw([] { Squares(20000, kRed); });
  EXPECT_GT(window_.ui().vertexCapacity(), vertices);
  EXPECT_EQ(At(5, 5), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(150, 5), (Pixel{0, 0, 255}));
  size_t grown = window_.ui().vertexCapacity();
  Draw([] { Squares(20000, kGreen); });
  EXPECT_EQ(window_.ui().vertexCapacity(), grown);
  EXPECT_EQ(At(5, 5), (Pixel{0, 255, 0}));
}

}  // namespace
}  // namespace gb::test
