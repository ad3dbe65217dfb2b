/*
 * Draws the rating sheet and handles its input in one immediate-mode pass per frame. While the
 * review service reports the sheet visible, Gui computes the layout afresh from the display size,
 * polls the buttons, paints from back to front and finally passes a submit or close to the
 * service. The star choice lives here between frames, from 0 for none up to 5.
 */
#include "platform/review/ReviewSheetOverlay.h"

#include <imgui.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/ads/OverlayWindow.h"
#include "platform/engine/Log.h"

namespace gb {
namespace {

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kTitle{0.12f, 0.14f, 0.18f, 1};
constexpr Color kSubtle{0.40f, 0.43f, 0.48f, 1};
constexpr Color kStarOff{0.80f, 0.82f, 0.86f, 1};
constexpr Color kStarPreview{0.99f, 0.84f, 0.45f, 1};
constexpr Color kAccent{0.10f, 0.45f, 0.85f, 1};
constexpr Color kAccentHover{0.16f, 0.53f, 0.93f, 1};
constexpr Color kAccentHeld{0.07f, 0.36f, 0.70f, 1};
constexpr Color kDisabled{0.86f, 0.87f, 0.90f, 1};
constexpr Color kDisabledText{0.55f, 0.58f, 0.63f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTextButtonHover{0.92f, 0.94f, 0.97f, 1};

/// A five-pointed star filling `box`: a fan of triangles from its centre, filled without edge
/// smoothing (smoothed, each triangle would leave a light seam), then outlined smoothly.
void Star(const OverlayWindow& w, const Rect& box, Color c) {
  constexpr int kPoints = 10;
  const float outer = box.width / 2, inner = outer * 0.42f;
  // The upper tip lies a full radius above the centre, but the lowest two only about 0.81 of one
  // below it, so the centre moves down slightly to balance the shape.
  ImVec2 centre{box.center().x, box.center().y + 0.06f * outer};
  ImVec2 corner[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    float angle = std::numbers::pi_v<float> * i / 5;  // from twelve o'clock, clockwise
    // Corners are 36 degrees apart: even ones are tips, odd ones the notches between them.
    float r = i % 2 == 0 ? outer : inner;
    corner[i] = {centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)};
  }
  ImDrawList& dl = w.drawList();
  // Saved and put back after the fan, since the flags apply to whatever is added to this draw list
  // later.
  ImDrawListFlags flags = dl.Flags;
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (int i = 0; i < kPoints; ++i)
    dl.AddTriangleFilled(centre, corner[i], corner[(i + 1) % kPoints], c.Packed());
  dl.Flags = flags;
  dl.AddPolyline(corner, kPoints, c.Packed(), ImDrawFlags_Closed, 1.0f);
}

}  // namespace

ReviewSheetOverlay::ReviewSheetOverlay(StandInReviewService& review, OverlayStack& stack)
    : review_(review), stack_(stack) {
  // The predicate captures this, so the overlay must stay alive at the same address as long as the
  // stack may call it.
  stack_.Add(kSheetId, [this] { return review_.sheetVisible(); });
}

void ReviewSheetOverlay::Gui() {
  // Comes before the early returns, so the stack is updated even while the sheet is hidden.
  stack_.Update();
  if (!review_.sheetVisible()) {
    chosen_ = 0;  // a new sheet starts with no star
    return;
  }
  if (!OverlayWindow::FrameOpen()) return;
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ReviewSheetLayout l = ReviewSheetLayout::For({display.x, display.y});
  const float dp = l.dp;
  OverlayWindow w(kSheetId, l.screen, stack_);

  // Buttons are polled before anything is painted, so the colours below show this frame's hover
  // and clicks.
  int hoveredStar = -1;
  for (int i = 0; i < ReviewSheetLayout::kStars; ++i) {
    std::string id = "##star-" + std::to_string(i);
    OverlayWindow::ButtonState star = w.Button(id.c_str(), l.stars[i]);
    if (star.hovered) hoveredStar = i;
    if (star.clicked) chosen_ = i + 1;
  }
  OverlayWindow::ButtonState notNow = w.Button("##not-now", l.notNow);
  // The star loop has already run, so a star clicked in this frame counts here.
  OverlayWindow::ButtonState submit = w.Button("##submit", l.submit, chosen_ > 0);

  w.FillRect(l.screen, kDim);
  w.FillRect({l.card.x, l.card.y + 6 * dp, l.card.width, l.card.height}, {0, 0, 0, 0.25f}, 16 * dp);
  w.FillRect(l.card, kCardFill, 16 * dp);
  float cx = l.card.center().x;
  w.TextCentred("Rate this game", {cx, l.card.y + 40 * dp}, 24 * dp, kTitle);
  w.TextCentred("Tell others what you think", {cx, l.card.y + 72 * dp}, 15 * dp, kSubtle);
  for (int i = 0; i < ReviewSheetLayout::kStars; ++i) {
    // With two stars chosen and the fourth hovered, the first two are lit, the third and fourth
    // show the preview and the fifth stays off. A hoveredStar of -1 previews nothing.
    Color c = i < chosen_ ? kStarLit : i <= hoveredStar ? kStarPreview : kStarOff;
    Star(w, l.stars[i], c);
  }

  w.FillRect(l.notNow,
             notNow.held      ? kDisabled
             : notNow.hovered ? kTextButtonHover
                              : kCardFill,
             8 * dp);
  w.TextCentred("Not now", l.notNow.center(), 17 * dp, kAccent);
  Color submitFill = chosen_ == 0     ? kDisabled
                     : submit.held    ? kAccentHeld
                     : submit.hovered ? kAccentHover
                                      : kAccent;
  w.FillRect(l.submit, submitFill, 8 * dp);
  w.TextCentred("Submit", l.submit.center(), 17 * dp, chosen_ == 0 ? kDisabledText : kWhite);

  // Acts last, once the whole sheet is painted. Submitting takes precedence over closing, and the
  // count is kept in lastSubmitted_ because SubmitRating takes no argument.
  if (submit.clicked) {
    lastSubmitted_ = chosen_;
    log::info("review sheet: " + std::to_string(chosen_) + " stars submitted");
    review_.SubmitRating();
  } else if (notNow.clicked || w.BackPressed()) {
    review_.CloseSheet();
  }
}

}  // namespace gb
