// Where the parts of the stand-in rating sheet sit on a screen: the card in the middle, five
// stars, "Not now" and "Submit". Pure geometry, shared by the overlay and its tests.
#pragma once

#include <array>

#include "platform/ui/UiTypes.h"

namespace gb {

struct ReviewSheetLayout {
  static constexpr int kStars = 5;
  /// Sizes are in density-independent pixels; see AdOverlayLayout for the scale.
  static constexpr float kScreenHeightDp = 400;
  static constexpr Vector2 kCardDp{360, 250};

  static ReviewSheetLayout For(Vector2 screen);

  float dp = 1;
  Rect screen;
  Rect card;
  std::array<Rect, kStars> stars{};
  Rect notNow;
  Rect submit;

  /// The star under `at` (0 for the first), or -1.
  int StarAt(Vector2 at) const;
};

}  // namespace gb
