#include "platform/prefs/SavingNotice.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

// Sizes in points of a 720-point-high screen, so the notice keeps its share of any window.
constexpr float kScreenHeight = 720;
constexpr float kTextSize = 15;
constexpr float kMargin = 10;
constexpr float kPadding = 7;
constexpr float kMarkRadius = 4;

bool FrameOpen() {
  return ImGui::GetCurrentContext() && ImGui::GetCurrentContext()->WithinFrameScope;
}

}  // namespace

void SavingNotice::Gui() {
  shown_ = false;
  if (prefs_.saving() || !FrameOpen()) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const float dp = std::max(0.5f, display.y / kScreenHeight);
  ImFont* font = ImGui::GetFont();
  const float size = kTextSize * dp;
  const ImVec2 text = font->CalcTextSizeA(size, FLT_MAX, 0, kText);
  const float pad = kPadding * dp;
  const float mark = kMarkRadius * dp;
  // Bottom centre: the scenes keep their counters and buttons in the corners and along the top,
  // and the pedals in the bottom corners.
  const float width = pad * 3 + mark * 2 + text.x, height = pad * 2 + text.y;
  area_ = {std::round((display.x - width) / 2), std::round(display.y - kMargin * dp - height),
           width, height};
  // The foreground list is drawn after every window, ads and rating sheet included, and takes
  // no taps: the notice informs without getting in the way.
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  draw->AddRectFilled({area_.x, area_.y}, {area_.x + area_.width, area_.y + area_.height},
                      kFill.Packed(), area_.height / 2);
  const float middle = area_.y + area_.height / 2;
  draw->AddCircleFilled({area_.x + pad + mark, middle}, mark, kMark.Packed());
  draw->AddText(font, size, {area_.x + pad * 2 + mark * 2, middle - text.y / 2},
                Color{1, 1, 1, 0.95f}.Packed(), kText);
  shown_ = true;
}

}  // namespace gb
