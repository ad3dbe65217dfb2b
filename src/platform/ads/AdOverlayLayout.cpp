/*
 * Scales ad sizes in dp to pixel rectangles for one window size; TakesPointer then tests points
 * against those stored rectangles.
 */
#include "platform/ads/AdOverlayLayout.h"

#include <algorithm>

namespace gb {

AdOverlayLayout AdOverlayLayout::For(const AdPresentation& presentation, Vector2 screen) {
  AdOverlayLayout layout;
  // The tighter side sets the scale: 800 by 800 gives min(2, 1.125), so a 320 dp banner is 360
  // pixels wide. The floor keeps the scale positive even for an empty window.
  layout.dp = std::max(0.25f, std::min(screen.y / kScreenHeightDp, screen.x / kScreenWidthDp));
  layout.screen = {0, 0, screen.x, screen.y};
  const float dp = layout.dp;
  for (const AdPresentation::Banner& banner : presentation.banners) {
    Vector2 size = (banner.size == AdSize::Banner ? kBannerDp : kMediumRectangleDp) * dp;
    // A narrow window clips the ad rather than pushing it off screen.
    size = {std::min(size.x, screen.x), std::min(size.y, screen.y)};
    float x = banner.position == AdPosition::Top ? (screen.x - size.x) / 2 : 0;
    layout.banners.push_back({x, 0, size.x, size.y});
  }
  layout.fullScreen = presentation.fullScreen != AdPresentation::FullScreen::None;
  Vector2 close = kCloseButtonDp * dp;
  float margin = kCloseMarginDp * dp;
  layout.closeButton = {std::max(0.0f, screen.x - close.x - margin), margin, close.x, close.y};
  return layout;
}

bool AdOverlayLayout::TakesPointer(Vector2 at) const {
  if (fullScreen) return true;
  return std::any_of(banners.begin(), banners.end(),
                     [at](const Rect& r) { return r.Contains(at); });
}

}  // namespace gb
