// Immediate-mode drawing for components that draw directly from OnGUI (a mini-map's texture in
// a corner of the screen). Draws made in the repaint step are queued in call order, in screen
// pixels from the top left; the window paints the queue over the 3D view and the retained UI,
// and headless runs keep it for tests and scripts to read until the next frame's GUI pass.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/GuiEvent.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Component;

/// One queued texture draw.
struct GuiTextureDraw {
  Rect rect;  ///< screen pixels, origin at the top left, on the screen of Gui::drawnScreen()
  std::string texture;
  Color tint{1, 1, 1, 1};
};

class Gui {
 public:
  /// Draws `texture` (a name the texture library knows) stretched over `screenRect`, tinted.
  /// Only the repaint step draws; in the layout step the call does nothing, and outside OnGUI it
  /// is refused with an error, once per texture name.
  static void DrawTexture(const Rect& screenRect, const std::string& texture,
                          Color tint = {1, 1, 1, 1});

  /// The rectangle at fractions of the screen: x and w of its width, y and h of its height,
  /// measured from the top left corner.
  static Rect ScreenRect(float x, float y, float w, float h);

  /// The size in pixels of the screen OnGUI draws on; the window sets it every frame, headless
  /// runs keep 1280 x 720.
  static Vector2 screen() { return screen_; }
  static void setScreen(Vector2 screen);

  /// The draws of the last repaint step, in call order, and the screen they were made for (the
  /// window scales them when it paints on a screen of another size, as a screenshot may be).
  static const std::vector<GuiTextureDraw>& drawn() { return drawn_; }
  static Vector2 drawnScreen() { return drawnScreen_; }

  // The engine's GUI pass: BeginStep for the layout step and then the repaint step (the
  // repaint step clears last frame's draws), EndPass after it.
  static void BeginStep(GuiEventType type);
  static void EndPass();
  /// Whether `component` asked for the layout step.
  static bool TakesLayoutStep(const Component& component);

 private:
  static inline Vector2 screen_{1280, 720};
  static inline Vector2 drawnScreen_{1280, 720};
  static inline std::vector<GuiTextureDraw> drawn_;
};

}  // namespace gb
