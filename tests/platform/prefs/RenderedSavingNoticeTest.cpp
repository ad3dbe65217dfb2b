// The saving notice drawn on a real (or private virtual) display over the game's UI (a magenta
// full-screen image): a small dark pill at the bottom centre while the store cannot save,
// nothing once it saves again. Needs a display: run under tools/with-display with
// GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SavingNotice.h"
#include "platform/render/UiPainter.h"
#include "support/GlTestWindow.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;

const char* kScene = R"({"name": "notice", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceWidth": 640, "referenceHeight": 360}], "children": [
    {"name": "Game", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#ff00ff"}]}
  ]}
]})";

class RenderedSavingNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("GEARBAY_RENDER_TEST"))
      GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
    std::string pattern = (fs::temp_directory_path() / "gearbay-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_EQ(window_.Open(kWidth, kHeight), "");
    game_ = std::make_unique<TestGame>(std::vector<std::string>{kScene});
    game_->engine().Launch(0);
    painter_ = std::make_unique<UiPainter>(game_->engine(), nullptr, nullptr);
    painter_->setScreen({kWidth, kHeight});
  }
  void TearDown() override {
    game_.reset();
    window_.Close();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  // The share of pixels in `area` that are neither the game's magenta nor black.
  double Covered(const Rect& area) const {
    int covered = 0, all = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
        const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        covered += !(p[0] > 240 && p[1] < 15 && p[2] > 240);
        ++all;
      }
    }
    return all ? static_cast<double>(covered) / all : 0;
  }
  void DrawFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    game_->engine().RunFrame(1.0 / 60);
    ImGui::Render();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }

  fs::path folder_;
  GlTestWindow window_;
  std::vector<uint8_t> pixels_;
  std::unique_ptr<TestGame> game_;
  std::unique_ptr<UiPainter> painter_;
};

TEST_F(RenderedSavingNotice, ShowsAtTheBottomWhileSavingFailsAndGoesOnceItWorks) {
  // A file where the store's folder should be: nothing can be saved until it goes.
  std::ofstream(folder_ / "blocked") << "not a folder";
  log::Capture quiet;
  auto prefs = PlayerPrefs::Open(folder_ / "blocked" / PlayerPrefs::kFileName);
  ASSERT_FALSE(prefs->saving());
  SavingNotice notice(*prefs);
  // As the app installs it: after the game's UI and the service overlays.
  game_->engine().AddSystem(*painter_);
  game_->engine().AddSystem(notice);

  DrawFrame();
  ASSERT_TRUE(notice.shown());
  const Rect area = notice.area();
  EXPECT_LT(area.width, kWidth / 2.0f) << "small";
  EXPECT_LT(area.height, kHeight / 10.0f);
  EXPECT_NEAR(area.x + area.width / 2, kWidth / 2.0f, 1) << "at the bottom centre";
  EXPECT_GT(area.y, kHeight * 0.85f);
  EXPECT_GT(Covered(area), 0.6) << "drawn over the game";
  EXPECT_LT(Covered({0, 0, kWidth, area.y - 4}), 0.001) << "the rest of the game stays in view";

  fs::remove(folder_ / "blocked");
  ASSERT_TRUE(prefs->Commit());
  DrawFrame();
  EXPECT_FALSE(notice.shown());
  EXPECT_LT(Covered(area), 0.001);
}

}  // namespace
}  // namespace gb::test
