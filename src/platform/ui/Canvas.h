// The root of a UI: its children are laid out on the screen and drawn over the 3D view.
// Layout is written for a reference screen and scaled to the real one; canvases with a higher
// sorting order are drawn later, on top.
#pragma once

#include <algorithm>
#include <array>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

template <>
struct EnumNames<RenderMode> {
  static constexpr std::array names{"ScreenSpaceOverlay", "ScreenSpaceCamera"};
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  float referenceWidth = 1280;
  float referenceHeight = 720;
  /// The most of the player's UI scale this canvas takes: a driving display grown any further
  /// would cover the road it is there to show.
  float maxUserScale = kMaxUserScale;

  /// The player's UI scale setting: every canvas's controls grow or shrink by it, each still
  /// anchored where its layout puts it.
  static constexpr float kMinUserScale = 0.75f;
  static constexpr float kMaxUserScale = 1.5f;
  static inline float userScale = 1;

  /// Reference pixels to screen pixels: at the player's scale 1 the whole reference screen
  /// stays visible.
  float ScaleFor(Vector2 screen) const {
    if (referenceWidth <= 0 || referenceHeight <= 0) return 1;
    float fit = std::min(screen.x / referenceWidth, screen.y / referenceHeight);
    float most = std::clamp(maxUserScale, kMinUserScale, kMaxUserScale);
    return fit * std::clamp(userScale, kMinUserScale, most);
  }

  static void Bind(ClassBinder<Canvas>& b) {
    b.field("renderMode", &Canvas::renderMode);
    b.field("sortingOrder", &Canvas::sortingOrder);
    b.field("referenceWidth", &Canvas::referenceWidth);
    b.field("referenceHeight", &Canvas::referenceHeight);
    b.field("maxUserScale", &Canvas::maxUserScale);
  }
};

}  // namespace gb
