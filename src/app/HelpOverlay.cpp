/*
 * Draws the controls sheet from two constant tables of rows. PanelRect turns the window size into
 * a centred, scaled rectangle, and Draw takes its scale back from that rectangle, so the two
 * cannot disagree. Sizes are written in reference pixels and multiplied by the scale where they
 * are used.
 */
#include "app/HelpOverlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/ads/OverlayWindow.h"
#include "platform/render/UiTheme.h"

namespace gb {
namespace {

// For a heading, key holds the group's title.
struct Row {
  const char* key;
  const char* action;  // null for a heading
};

// Each column's rows top to bottom; a row without an action heads a group.
constexpr Row kLeft[] = {
    {"Driving", nullptr},
    {"Arrows / WASD", "steer, throttle, reverse"},
    {"Space", "brake"},
    {"E / Q", "gear up / down"},
    {"C", "camera"},
    {"V", "steering scheme"},
    {"M", "mirror"},
    {"Esc", "pause / resume"},
    {"Mouse across", "tilt, when tilt steers"},
    {"Window", nullptr},
    {"F11", "fullscreen"},
    {"F1", "this help"},
};
constexpr Row kRight[] = {
    {"Menus", nullptr},
    {"Tab / Shift+Tab", "move between buttons"},
    {"Enter", "press the button"},
    {"Mouse, touch", "press buttons, hold pedals"},
    {"Drag, wheel", "scroll the level lists"},
    {"Gamepad", nullptr},
    {"Triggers", "throttle (R), reverse (L)"},
    {"Left stick", "steer"},
    {"Shoulders", "gear up (R) / down (L)"},
    {"Start", "pause / resume"},
    {"D-pad, A", "move, press buttons"},
};

// The panel in reference pixels, laid out for a 1280 x 720 window.
constexpr float kWidth = 940, kHeight = 560;
constexpr float kTitleHeight = 78, kFooterHeight = 56, kMargin = 36;
// The left column's 12 rows of 33 take 396; with the title's 78, the gap of 12 under the rule and
// the footer's 56 that is 542 of the panel's 560. A thirteenth row would run into the footer's
// strip.
constexpr float kRowHeight = 33, kKeyWidth = 180, kColumnGap = 40;
constexpr float kTitleSize = 34, kRowSize = 21, kHeadingSize = 17, kFooterSize = 18;

constexpr Color kPanel = theme::kBackground;
constexpr Color kHeading{0.62f, 0.68f, 0.76f, 1};
constexpr Color kRule{1, 1, 1, 0.12f};

void DrawColumn(const OverlayWindow& sheet, const Row* rows, int count, Vector2 topLeft,
                float scale, ImFont* regular, ImFont* bold) {
  // y marks the middle of a row, hence the half row before the first one.
  float y = topLeft.y + kRowHeight * scale / 2;
  for (int i = 0; i < count; ++i, y += kRowHeight * scale) {
    const Row& row = rows[i];
    if (!row.action) {
      ImGui::PushFont(bold);
      sheet.TextLeft(row.key, {topLeft.x, y}, kHeadingSize * scale, kHeading);
      // Popped before the continue, because ImGui needs its font pushes and pops to balance.
      ImGui::PopFont();
      continue;
    }
    ImGui::PushFont(bold);
    sheet.TextLeft(row.key, {topLeft.x, y}, kRowSize * scale, theme::kButton);
    ImGui::PopFont();
    ImGui::PushFont(regular);
    sheet.TextLeft(row.action, {topLeft.x + kKeyWidth * scale, y}, kRowSize * scale, theme::kText);
    ImGui::PopFont();
  }
}

}  // namespace

Rect HelpOverlay::PanelRect(Vector2 screen) {
  // Smaller windows get a smaller sheet rather than a cut one; larger ones a larger sheet.
  float scale = std::clamp(std::min(screen.x / 1280, screen.y / 720), 0.45f, 3.0f);
  // A 1920 x 1080 window gives scale 1.5 and a panel of 1410 x 840 at (255, 120). The tighter axis
  // decides: 1920 x 720 stays at scale 1.
  float width = kWidth * scale, height = kHeight * scale;
  return {(screen.x - width) / 2, (screen.y - height) / 2, width, height};
}

void HelpOverlay::Draw(Vector2 screen, ImFont* regular, ImFont* bold) {
  Rect panel = PanelRect(screen);
  // Taken from the panel rather than computed again, so the clamping in PanelRect holds for the
  // text too.
  float scale = panel.width / kWidth;
  OverlayWindow sheet("##help", panel);
  sheet.FillRect(panel, kPanel, theme::kRounding * scale);
  // The outline keeps at least one pixel when the scale drops below 1.
  sheet.OutlineRect(panel, {1, 1, 1, 0.25f}, theme::kRounding * scale, std::max(1.0f, scale));

  ImGui::PushFont(bold);
  sheet.TextCentred("Controls", {panel.x + panel.width / 2, panel.y + kTitleHeight * scale / 2},
                    kTitleSize * scale, theme::kText);
  ImGui::PopFont();
  float ruleY = panel.y + kTitleHeight * scale;
  sheet.FillRect(
      {panel.x + kMargin * scale, ruleY, panel.width - 2 * kMargin * scale, std::max(1.0f, scale)},
      kRule);

  // In reference pixels (940 - 72 - 40) / 2 = 414 for a column; the key takes 180 of it, which
  // leaves 234 for the action's text.
  float columnWidth = (kWidth - 2 * kMargin - kColumnGap) / 2 * scale;
  Vector2 left{panel.x + kMargin * scale, ruleY + 12 * scale};
  DrawColumn(sheet, kLeft, static_cast<int>(std::size(kLeft)), left, scale, regular, bold);
  DrawColumn(sheet, kRight, static_cast<int>(std::size(kRight)),
             {left.x + columnWidth + kColumnGap * scale, left.y}, scale, regular, bold);

  ImGui::PushFont(regular);
  sheet.TextCentred("F1 or Esc to close",
                    {panel.x + panel.width / 2, panel.y + panel.height - kFooterHeight * scale / 2},
                    kFooterSize * scale, kHeading);
  ImGui::PopFont();
}

}  // namespace gb
