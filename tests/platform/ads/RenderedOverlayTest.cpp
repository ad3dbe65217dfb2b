// Frames drawn on a real (or private virtual) display with the service overlays over the game's
// UI (a magenta full-screen image): an interstitial covers most of the screen with its backdrop,
// a banner covers only its strip, the rating sheet dims the game around its card. Needs a
// display: run under tools/with-display with GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>

#include "platform/ads/AdOverlay.h"
#include "platform/render/UiPainter.h"
#include "platform/review/ReviewSheetOverlay.h"
#include "support/GlTestWindow.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

const char* kScene = R"({"name": "overlay", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceWidth": 640, "referenceHeight": 360}], "children": [
    {"name": "Game", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#ff00ff"}]}
  ]}
]})";

struct Pixel {
  int r, g, b;
  bool Near(Color c, int tolerance = 6) const {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(r - byte(c.r)) <= tolerance && std::abs(g - byte(c.g)) <= tolerance &&
           std::abs(b - byte(c.b)) <= tolerance;
  }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << p.r << "," << p.g << "," << p.b;
}

class RenderedOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("GEARBAY_RENDER_TEST"))
      GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
    ASSERT_EQ(window_.Open(kWidth, kHeight), "");
    game_ = std::make_unique<TestGame>(std::vector<std::string>{kScene});
    game_->engine().Launch(0);
    painter_ = std::make_unique<UiPainter>(game_->engine(), nullptr, nullptr);
    painter_->setScreen({kWidth, kHeight});
    // As the app installs them: the stand-ins tick, the overlays draw, the game's UI beneath.
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ads_, &review_, &adOverlay_,
                                                                &sheetOverlay_, painter_.get()})
      game_->engine().AddSystem(*s);
    ads_.SetClock([this] { return game_->engine().time().unscaledTime(); });
    review_.SetClock([this] { return game_->engine().time().unscaledTime(); });
  }
  void TearDown() override {
    game_.reset();
    window_.Close();
  }
  Pixel At(int x, int y) const {  // y from the top
    const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }
  double Share(Color c) const {
    int near = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) near += At(x, y).Near(c);
    return static_cast<double>(near) / (kWidth * kHeight);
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

  GlTestWindow window_;
  std::vector<uint8_t> pixels_;
  std::unique_ptr<TestGame> game_;
  StandInAdNetworks ads_{{.latencySeconds = 0}};
  StandInReviewService review_;
  OverlayStack stack_;
  AdOverlay adOverlay_{ads_, stack_};
  ReviewSheetOverlay sheetOverlay_{review_, stack_};
  std::unique_ptr<UiPainter> painter_;
};

const Color kGame{1, 0, 1, 1};

TEST_F(RenderedOverlay, AnInterstitialCoversMostOfTheScreenWithItsBackdrop) {
  auto unit = ads_.CreateInterstitial("unit");
  unit->LoadAd({});
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Share(kGame), 0.99) << "before the ad, the game fills the screen";
  unit->Show();
  DrawFrame();
  EXPECT_GT(Share(AdOverlay::kInterstitialBackdrop), 0.6);
  EXPECT_EQ(Share(kGame), 0) << "nothing of the game shows through";
  const Rect& close = adOverlay_.layout().closeButton;
  EXPECT_TRUE(At(static_cast<int>(close.x + close.width - 12), static_cast<int>(close.center().y))
                  .Near({1, 1, 1, 1}))
      << "the close button is the white pill at the top right";
}

TEST_F(RenderedOverlay, AVideoCoversMostOfTheScreenWithItsBackdrop) {
  ads_.Initialize("game", true);
  DrawFrame();
  DrawFrame();
  ASSERT_TRUE(ads_.IsReady());
  ads_.Show();
  DrawFrame();
  EXPECT_GT(Share(AdOverlay::kVideoBackdrop), 0.6);
  EXPECT_EQ(Share(kGame), 0);
}

TEST_F(RenderedOverlay, ABannerCoversItsStripAndLeavesTheGameBelow) {
  auto banner = ads_.CreateBannerView("unit", AdSize::Banner, AdPosition::Top);
  banner->LoadAd({});
  DrawFrame();
  DrawFrame();
  const Rect& strip = adOverlay_.layout().banners.at(0);
  Pixel inStrip = At(static_cast<int>(strip.x + strip.width - 4), static_cast<int>(strip.y + 4));
  EXPECT_TRUE(inStrip.Near(AdOverlay::kBannerFill)) << inStrip;
  EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(kGame)) << At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(At(4, 4).Near(kGame)) << "beside the banner: " << At(4, 4);
}

TEST_F(RenderedOverlay, TheRatingSheetDimsTheGameAroundItsCard) {
  auto client = review_.CreateClient();
  auto request = client->RequestReviewFlow();
  DrawFrame();
  client->LaunchReviewFlow(request->Result());
  DrawFrame();
  DrawFrame();
  ReviewSheetLayout l = ReviewSheetLayout::For({kWidth, kHeight});
  Pixel card = At(static_cast<int>(l.card.x + 8 * l.dp), static_cast<int>(l.card.center().y));
  EXPECT_TRUE(card.Near(ReviewSheetOverlay::kCardFill)) << card;
  Pixel dimmed = At(4, kHeight - 4);
  EXPECT_TRUE(dimmed.r > 90 && dimmed.r < 140 && dimmed.g < 10 && dimmed.b > 90 && dimmed.b < 140)
      << "the game shows, dimmed: " << dimmed;
  Pixel star = At(static_cast<int>(l.stars[0].center().x), static_cast<int>(l.stars[0].center().y));
  EXPECT_FALSE(star.Near(ReviewSheetOverlay::kCardFill)) << "the first star is drawn";
}

TEST_F(RenderedOverlay, TheOverlayThatCameUpLastIsDrawnInFront) {
  ads_.Initialize("game", true);
  DrawFrame();
  DrawFrame();
  ASSERT_TRUE(ads_.IsReady());
  ReviewSheetLayout l = ReviewSheetLayout::For({kWidth, kHeight});
  auto client = review_.CreateClient();
  auto openSheet = [&] {
    auto request = client->RequestReviewFlow();
    DrawFrame();
    client->LaunchReviewFlow(request->Result());
    DrawFrame();
    DrawFrame();
  };
  auto cardPixel = [&] {
    return At(static_cast<int>(l.card.x + 8 * l.dp), static_cast<int>(l.card.center().y));
  };

  // The video first, then the sheet: the card in front, the video dimmed around it.
  ads_.Show();
  DrawFrame();
  openSheet();
  EXPECT_TRUE(cardPixel().Near(ReviewSheetOverlay::kCardFill)) << cardPixel();
  EXPECT_EQ(Share(kGame), 0) << "the video still covers the game";
  review_.CloseSheet();
  ads_.CloseFullScreen();
  DrawFrame();
  DrawFrame();

  // The sheet first, then a video: the video covers the sheet until it is closed.
  ads_.Initialize("game", true);
  DrawFrame();
  DrawFrame();
  openSheet();
  ads_.Show();
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Share(AdOverlay::kVideoBackdrop), 0.6);
  EXPECT_FALSE(cardPixel().Near(ReviewSheetOverlay::kCardFill)) << "the sheet waits behind";
}

}  // namespace
}  // namespace gb::test
