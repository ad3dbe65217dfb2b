/*
 * Each frame Gui refreshes the overlay stack, takes a snapshot of what the ad networks present,
 * lays it out in window pixels, then draws the banners and after them the full-screen ad. Button
 * areas and drawn shapes come from the same layout, so the close button reacts exactly where its
 * pill is seen. Closing goes through the network, which drops its full-screen state and queues the
 * callbacks. No flag here remembers that an ad is up: the next snapshot simply lacks it.
 */
#include "platform/ads/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/ads/OverlayWindow.h"

namespace gb {
namespace {

constexpr Color kBadge{0.98f, 0.75f, 0.18f, 1};
constexpr Color kBadgeText{0.15f, 0.12f, 0.05f, 1};
constexpr Color kBannerText{0.16f, 0.18f, 0.22f, 1};
constexpr Color kBannerSubtle{0.42f, 0.45f, 0.50f, 1};
constexpr Color kBannerBorder{0.70f, 0.72f, 0.75f, 1};
constexpr Color kCard{0.12f, 0.40f, 0.68f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPale{0.80f, 0.88f, 0.96f, 1};
constexpr Color kCloseFill{1, 1, 1, 1};
constexpr Color kCloseHover{0.88f, 0.90f, 0.93f, 1};
constexpr Color kCloseHeld{0.72f, 0.75f, 0.80f, 1};
constexpr Color kCloseText{0.10f, 0.12f, 0.16f, 1};

/// The "Test Ad" mark the networks put on every test creative, top-left of `area`.
void TestAdBadge(const OverlayWindow& w, Vector2 at, float dp) {
  Rect badge{at.x, at.y, 64 * dp, 20 * dp};
  w.FillRect(badge, kBadge, 4 * dp);
  w.TextCentred("Test Ad", badge.center(), 13 * dp, kBadgeText);
}

std::string SizeText(AdSize size) { return size == AdSize::Banner ? "320 x 50" : "300 x 250"; }

}  // namespace

AdOverlay::AdOverlay(StandInAdNetworks& ads, OverlayStack& stack) : ads_(ads), stack_(stack) {
  // The stack keeps this lambda, which captures `this`, until the destructor removes it by name,
  // so both `stack` and `ads` must outlive the overlay. Names in a stack are unique, so a stack
  // takes one AdOverlay.
  stack_.Add(kFullScreenId,
             [this] { return ads_.Presentation().fullScreen != AdPresentation::FullScreen::None; });
}

void AdOverlay::Gui() {
  // Runs even when no UI frame is open, so the stack keeps following the network. It must come
  // before DrawFullScreen, whose modal window asserts that the stack already lists it.
  stack_.Update();
  if (!OverlayWindow::FrameOpen()) return;
  AdPresentation presentation = ads_.Presentation();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  layout_ = AdOverlayLayout::For(presentation, {display.x, display.y});
  for (size_t i = 0; i < presentation.banners.size(); ++i)
    DrawBanner(presentation.banners[i], layout_.banners[i], static_cast<int>(i));
  if (layout_.fullScreen) DrawFullScreen(presentation);
}

void AdOverlay::DrawBanner(const AdPresentation::Banner& banner, const Rect& area, int index) {
  // The UI tells windows apart by name, so the index keeps two banners from sharing one window.
  std::string id = "##ad-banner-" + std::to_string(index);
  OverlayWindow w(id.c_str(), area);
  // Taps on a banner belong to the ad (a real one opens the advertiser's page); this one
  // only keeps them from the game.
  w.Button("##tap", area);
  const float dp = layout_.dp;
  w.FillRect(area, kBannerFill);
  w.OutlineRect(area, kBannerBorder, 0, std::max(1.0f, dp));
  float pad = 6 * dp;
  TestAdBadge(w, {area.x + pad, area.y + pad}, dp);
  if (banner.size == AdSize::Banner) {
    Vector2 centre = area.center();
    // The shift of 32 dp is half the badge's width. In a 320 dp banner the badge ends at 70 dp and
    // the text centres on 192, close to 195, the middle of what is left.
    w.TextCentred("Stand-in banner", {centre.x + 32 * dp, centre.y - 8 * dp}, 17 * dp, kBannerText);
    w.TextCentred(SizeText(banner.size) + "  " + banner.unitId,
                  {centre.x + 32 * dp, centre.y + 12 * dp}, 11 * dp, kBannerSubtle);
  } else {
    Vector2 centre = area.center();
    w.TextCentred("Stand-in ad", {centre.x, centre.y - 22 * dp}, 26 * dp, kBannerText);
    w.TextCentred(SizeText(banner.size), {centre.x, centre.y + 10 * dp}, 16 * dp, kBannerSubtle);
    w.TextCentred(banner.unitId, {centre.x, centre.y + 34 * dp}, 12 * dp, kBannerSubtle);
  }
}

void AdOverlay::DrawFullScreen(const AdPresentation& presentation) {
  OverlayWindow w(kFullScreenId, layout_.screen, stack_);
  const float dp = layout_.dp;
  const Rect& screen = layout_.screen;
  // Asked before anything is drawn because the state picks the pill's colour further down. While
  // this ad waits below another overlay the state stays all false.
  OverlayWindow::ButtonState close = w.Button("##close", layout_.closeButton);
  bool video = presentation.fullScreen == AdPresentation::FullScreen::Video;

  w.FillRect(screen, video ? kVideoBackdrop : kInterstitialBackdrop);
  Vector2 centre = screen.center();
  if (video) {
    // A finished clip: a play mark, its title, a full progress bar.
    float radius = 44 * dp;
    Vector2 mark{centre.x, centre.y - 60 * dp};
    w.drawList().AddCircleFilled({mark.x, mark.y}, radius, Color{1, 1, 1, 0.14f}.Packed(), 48);
    // The triangle reaches 0.35 radius to the left and 0.55 to the right, which puts its centroid
    // only 0.05 radius off the circle's centre, so it looks centred.
    w.drawList().AddTriangleFilled({mark.x - radius * 0.35f, mark.y - radius * 0.5f},
                                   {mark.x - radius * 0.35f, mark.y + radius * 0.5f},
                                   {mark.x + radius * 0.55f, mark.y}, kWhite.Packed());
    w.TextCentred("Stand-in video ad", {centre.x, centre.y + 20 * dp}, 30 * dp, kWhite);
    w.TextCentred("placement: " + presentation.fullScreenUnitId, {centre.x, centre.y + 52 * dp},
                  15 * dp, Color{0.7f, 0.7f, 0.72f, 1});
    Rect track{screen.x + 24 * dp, screen.height - 28 * dp, screen.width - 48 * dp, 6 * dp};
    w.FillRect(track, kBadge, 3 * dp);
  } else {
    Rect card{centre.x - 230 * dp, centre.y - 90 * dp, 460 * dp, 180 * dp};
    w.FillRect(card, kCard, 18 * dp);
    w.TextCentred("Stand-in interstitial", {centre.x, centre.y - 30 * dp}, 32 * dp, kWhite);
    w.TextCentred("A full-screen ad from the local ad network", {centre.x, centre.y + 12 * dp},
                  15 * dp, kPale);
    w.TextCentred("unit: " + presentation.fullScreenUnitId, {centre.x, centre.y + 46 * dp}, 13 * dp,
                  kPale);
  }
  TestAdBadge(w, {screen.x + 16 * dp, screen.y + 16 * dp}, dp);

  // The close button: a white pill with a cross and its word, plain to find on any creative.
  const Rect& r = layout_.closeButton;
  // Held is tested first, since a button being pressed is normally hovered as well.
  Color fill = close.held ? kCloseHeld : close.hovered ? kCloseHover : kCloseFill;
  // A shadow: the same pill 3 dp lower, drawn first so that the fill leaves just its lower edge
  // showing.
  w.FillRect({r.x, r.y + 3 * dp, r.width, r.height}, {0, 0, 0, 0.35f}, r.height / 2);
  w.FillRect(r, fill, r.height / 2);
  // The cross and the word sit centred together in the pill.
  const float arm = 7 * dp, gap = 12 * dp, textSize = 18 * dp;
  // Measured in the font and size TextLeft uses, or the pair would sit off centre. At dp 1 the
  // cross and gap take 26 pixels, so a 40 pixel word starts the group 33 left of the centre.
  float word = ImGui::GetFont()->CalcTextSizeA(textSize, FLT_MAX, 0, "Close").x;
  float left = r.center().x - (2 * arm + gap + word) / 2;
  Vector2 cross{left + arm, r.y + r.height / 2};
  // The floor of 1.5 pixels takes over below dp 0.6 and keeps the cross visible in small windows.
  float thick = std::max(1.5f, 2.5f * dp);
  w.drawList().AddLine({cross.x - arm, cross.y - arm}, {cross.x + arm, cross.y + arm},
                       kCloseText.Packed(), thick);
  w.drawList().AddLine({cross.x - arm, cross.y + arm}, {cross.x + arm, cross.y - arm},
                       kCloseText.Packed(), thick);
  w.TextLeft("Close", {left + 2 * arm + gap, r.y + r.height / 2}, textSize, kCloseText);

  // A click short-circuits BackPressed, so an Esc in the same frame is not used up here.
  if (close.clicked || w.BackPressed()) ads_.CloseFullScreen();
}

}  // namespace gb
