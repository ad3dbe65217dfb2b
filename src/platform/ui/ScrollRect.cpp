#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiLayout.h"

namespace gb {
namespace {

struct Placed {
  Rect view, content;
  float scale = 1;
};

std::optional<Placed> Measure(ScrollRect& scroll, Vector2 screen) {
  Engine& e = scroll.engine();
  Placed placed;
  bool view = false, content = false;
  for (const UiElement& el : UiLayout::Collect({&e.activeScene(), &e.survivors()}, screen)) {
    if (el.object == &scroll.gameObject()) placed.view = el.rect, view = true;
    if (el.object == &scroll.content->gameObject())
      placed.content = el.rect, placed.scale = el.scale, content = true;
  }
  if (!view || !content || placed.scale <= 0) return std::nullopt;
  return placed;
}

}  // namespace

void ScrollRect::LateUpdate() { SyncScrollbars(Gui::screen()); }

void ScrollRect::SyncScrollbars(Vector2 screen) {
  if (!content) return;
  if (Scrollbar* bar = horizontalScrollbar.get()) SyncAxis(*bar, false, writtenHorizontal_, screen);
  if (Scrollbar* bar = verticalScrollbar.get()) SyncAxis(*bar, true, writtenVertical_, screen);
}

void ScrollRect::SyncAxis(Scrollbar& bar, bool verticalAxis, std::optional<float>& written,
                          Vector2 screen) {
  std::optional<Placed> p = Measure(*this, screen);
  if (!p) return;  // hidden, or not under a canvas: nothing to follow
  float viewLength = verticalAxis ? p->view.height : p->view.width;
  float contentLength = verticalAxis ? p->content.height : p->content.width;
  float hidden = contentLength - viewLength;  // how much of the content lies out of view
  bool scrolls = verticalAxis ? vertical : horizontal;
  if (scrolls && hidden > 0 && written && bar.value() != *written) {
    // The bar moved: put the content where the bar says. Screen y grows downwards, so the
    // vertical position counts the content hidden below the view.
    float target = bar.value() * hidden;
    float delta = verticalAxis
                      ? (p->view.y + p->view.height + target - p->content.height) - p->content.y
                      : (p->view.x - target) - p->content.x;
    Vector2& at = content->anchoredPosition;
    (verticalAxis ? at.y : at.x) += delta / p->scale;
    p = Measure(*this, screen);
    if (!p) return;
  }
  bar.setSize(contentLength > 0 ? std::min(1.0f, viewLength / contentLength) : 1.0f);
  float position = 0;
  if (hidden > 0) {
    float shown = verticalAxis ? (p->content.y + p->content.height) - (p->view.y + p->view.height)
                               : p->view.x - p->content.x;
    position = std::clamp(shown / hidden, 0.0f, 1.0f);
  }
  // A bar with steps keeps its snapped value as long as the content stays where it put it, and
  // rounding in the layout is no change worth telling the bar's listeners about.
  constexpr float kSame = 1e-4f;
  if ((!written || bar.value() == *written) && std::abs(position - bar.value()) > kSame)
    bar.setValue(position);
  written = bar.value();
}

}  // namespace gb
