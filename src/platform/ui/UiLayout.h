// Lays out the visible UI of a set of scenes on a screen, in draw order, and finds what a
// pointer touches. Both the window's drawing and the event system read the same layout, so a
// control is clickable exactly where it is drawn.
#pragma once

#include <vector>

#include "platform/ui/UiTypes.h"

namespace gb {

class Canvas;
class GameObject;
class Scene;

struct UiElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;
  float scale = 1;  ///< reference pixels to screen pixels
};

class UiLayout {
 public:
  /// Every UI object under an active canvas of `scenes`, in draw order: canvases by sorting
  /// order, then parents before children, earlier siblings before later ones (later on top).
  /// Hidden objects and their children are left out.
  static std::vector<UiElement> Collect(const std::vector<Scene*>& scenes, Vector2 screen);
  /// The same into `elements`, with `canvases` for the canvases found on the way: both keep
  /// their capacity, so a caller that keeps them allocates nothing once they have grown.
  static void Collect(const std::vector<Scene*>& scenes, Vector2 screen,
                      std::vector<UiElement>& elements, std::vector<Canvas*>& canvases);

  /// The topmost element at `point` that takes pointers (an image or label marked as a raycast
  /// target, or a control) and whose filters accept the point; null when nothing does.
  static const UiElement* Raycast(const std::vector<UiElement>& elements, Vector2 point);
};

}  // namespace gb
