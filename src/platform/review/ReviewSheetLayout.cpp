/*
 * Places each part of the rating sheet by scaling fixed dp sizes to the screen height, and maps a
 * point back to a star.
 */
#include "platform/review/ReviewSheetLayout.h"

#include <algorithm>

namespace gb {

ReviewSheetLayout ReviewSheetLayout::For(Vector2 screen) {
  ReviewSheetLayout l;
  // A 720-pixel-high screen gives 1.8; the floor of 0.25 takes over below a height of 100.
  l.dp = std::max(0.25f, screen.y / kScreenHeightDp);
  const float dp = l.dp;
  l.screen = {0, 0, screen.x, screen.y};
  Vector2 card = kCardDp * dp;
  l.card = {(screen.x - card.x) / 2, (screen.y - card.y) / 2, card.x, card.y};
  const float star = 40 * dp, gap = 10 * dp;
  // Five stars and four gaps take 240 dp, leaving 60 dp on either side within the 360 dp card.
  float row = kStars * star + (kStars - 1) * gap;
  float x = l.card.x + (l.card.width - row) / 2;
  for (int i = 0; i < kStars; ++i)
    l.stars[i] = {x + i * (star + gap), l.card.y + 104 * dp, star, star};
  const float buttonW = 130 * dp, buttonH = 40 * dp, margin = 22 * dp;
  float buttonY = l.card.y + l.card.height - margin - buttonH;
  l.notNow = {l.card.x + margin, buttonY, buttonW, buttonH};
  l.submit = {l.card.x + l.card.width - margin - buttonW, buttonY, buttonW, buttonH};
  return l;
}

int ReviewSheetLayout::StarAt(Vector2 at) const {
  for (int i = 0; i < kStars; ++i)
    if (stars[i].Contains(at)) return i;
  return -1;
}

}  // namespace gb
