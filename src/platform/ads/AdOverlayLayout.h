// Where the stand-in ads sit on a screen: banners at their positions, a full-screen ad with its
// close button, and which points the ads take from the game's UI. Pure geometry, so the window
// overlay and its tests agree on every rectangle.
#pragma once

#include <vector>

#include "platform/ads/StandInAdNetworks.h"
#include "platform/ui/UiTypes.h"

namespace gb {

struct AdOverlayLayout {
  /// Ad sizes are in density-independent pixels, as the networks define them; a phone held
  /// sideways is about this many of them tall, so a window of any height shows the ads at the
  /// share of the screen they take on a phone.
  static constexpr float kScreenHeightDp = 400;
  /// A phone held sideways is at least this wide; a squarer window is treated as one that
  /// wide, so a large banner never takes more of the width than on the narrowest phone.
  static constexpr float kScreenWidthDp = kScreenHeightDp * 16 / 9;
  static constexpr Vector2 kBannerDp{320, 50};
  static constexpr Vector2 kMediumRectangleDp{300, 250};
  static constexpr Vector2 kCloseButtonDp{120, 44};
  static constexpr float kCloseMarginDp = 16;

  static AdOverlayLayout For(const AdPresentation& presentation, Vector2 screen);

  /// Window pixels per density-independent pixel.
  float dp = 1;
  Rect screen;
  /// One per banner of the presentation, in its order.
  std::vector<Rect> banners;
  bool fullScreen = false;
  Rect closeButton;

  /// True where a tap lands on an ad rather than on the game: anywhere while a full-screen ad
  /// is up, otherwise inside a banner.
  bool TakesPointer(Vector2 at) const;
};

}  // namespace gb
