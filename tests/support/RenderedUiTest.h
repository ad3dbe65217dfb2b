// A fixture for the tests that check what the service overlays draw over the game: a hidden
// window showing a game whose whole UI is one magenta full-screen image, and the UI painter
// that draws it, for the test to install among its systems in the app's order. Needs a display:
// run under tools/with-display with GEARBAY_RENDER_TEST=1; elsewhere every test skips.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/UiPainter.h"
#include "support/GlTestWindow.h"
#include "support/TestGame.h"

namespace gb::test {

struct Pixel {
  int r, g, b;
  bool Near(Color c, int tolerance = 6) const {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(r - byte(c.r)) <= tolerance && std::abs(g - byte(c.g)) <= tolerance &&
           std::abs(b - byte(c.b)) <= tolerance;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << p.r << "," << p.g << "," << p.b;
}

class RenderedUiTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  /// The colour of the game's UI.
  static constexpr Color kGame{1, 0, 1, 1};

  void SetUp() override {
    if (!std::getenv("GEARBAY_RENDER_TEST"))
      GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
    ASSERT_EQ(window_.Open(kWidth, kHeight), "");
    game_ = std::make_unique<TestGame>(std::vector<std::string>{kScene});
    game_->engine().Launch(0);
    painter_ = std::make_unique<UiPainter>(game_->engine(), nullptr, nullptr);
    painter_->setScreen({kWidth, kHeight});
  }
  void TearDown() override {
    game_.reset();
    window_.Close();
  }
  /// True when SetUp skipped or failed, so a fixture's own SetUp stops there.
  bool NotSetUp() const { return IsSkipped() || HasFatalFailure(); }

  void DrawFrame() { pixels_ = window_.DrawEngineFrame(game_->engine(), kWidth, kHeight); }
  /// The last frame's pixel at (x, y), y from the top.
  Pixel At(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }

  GlTestWindow window_;
  std::vector<uint8_t> pixels_;
  std::unique_ptr<TestGame> game_;
  std::unique_ptr<UiPainter> painter_;

 private:
  static constexpr const char* kScene = R"({"name": "game", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceWidth": 640, "referenceHeight": 360}], "children": [
    {"name": "Game", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#ff00ff"}]}
  ]}
]})";
};

}  // namespace gb::test
