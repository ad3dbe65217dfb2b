/*
 * Finds the part of a rectangle that cutouts leave free and the scale at which contents fit it.
 * Covered gathers the rectangles from the ScreenCutouts service, Free cuts them away one by one,
 * and FitScale both ranks the candidate strips and limits a caller's scale. Awake only checks the
 * reserved names against the service's slots.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/ScreenCutouts.h"

namespace gb {
namespace {

float Area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

}  // namespace

Rect SafeArea::Free(const Rect& parent, const std::vector<Rect>& covered, Vector2 contentSize) {
  // Contents that fit larger win; between equal fits, the larger strip.
  auto worse = [contentSize](const Rect& a, const Rect& b) {
    // The huge starting scale leaves the content size as the only limit. With no content size both
    // fits equal 1e9, so area decides.
    float fitA = FitScale(contentSize, a, 1e9f), fitB = FitScale(contentSize, b, 1e9f);
    return fitA != fitB ? fitA < fitB : Area(a) < Area(b);
  };
  Rect free = parent;
  // Each cutout cuts the strip left by the one before, so their order can affect the result. A
  // 1280 x 100 banner atop a 1280 x 720 parent leaves the 1280 x 620 strip below.
  for (const Rect& c : covered) {
    if (!free.Overlaps(c)) continue;
    float right = free.x + free.width, bottom = free.y + free.height;
    float cRight = c.x + c.width, cBottom = c.y + c.height;
    Rect strips[] = {
        {free.x, free.y, free.width, c.y - free.y},       // above
        {free.x, cBottom, free.width, bottom - cBottom},  // below
        {free.x, free.y, c.x - free.x, free.height},      // left
        {cRight, free.y, right - cRight, free.height},    // right
    };
    // A cutout reaching past an edge gives a negative size on that side; zero makes that strip
    // lose to one with room.
    for (Rect& strip : strips) {
      strip.width = std::max(0.0f, strip.width);
      strip.height = std::max(0.0f, strip.height);
    }
    free = *std::max_element(std::begin(strips), std::end(strips), worse);
  }
  return free;
}

float SafeArea::FitScale(Vector2 contentSize, const Rect& free, float scale) {
  // The tighter axis decides, since each can only lower the scale.
  if (contentSize.x > 0) scale = std::min(scale, free.width / contentSize.x);
  if (contentSize.y > 0) scale = std::min(scale, free.height / contentSize.y);
  return std::max(0.0f, scale);
}

std::vector<Rect> SafeArea::Covered(Vector2 screen) const {
  const ScreenCutouts* cutouts = engine().services().Find<ScreenCutouts>();
  if (!cutouts) return {};
  std::vector<Rect> covered = cutouts->Covered(screen);
  for (const std::string& slot : reserve) {
    std::vector<Rect> held = cutouts->Reserved(screen, slot);
    covered.insert(covered.end(), held.begin(), held.end());
  }
  return covered;
}

void SafeArea::Awake() {
  const ScreenCutouts* cutouts = engine().services().Find<ScreenCutouts>();
  if (!cutouts) return;
  std::vector<std::string> slots = cutouts->Slots();
  for (const std::string& slot : reserve) {
    if (std::find(slots.begin(), slots.end(), slot) != slots.end()) continue;
    std::string known;
    for (const std::string& s : slots) known += (known.empty() ? "\"" : ", \"") + s + "\"";
    log::error(gameObject().name + ": SafeArea reserves \"" + slot +
               "\", which names no screen cutout (expected one of " + known + ")");
  }
}

}  // namespace gb
