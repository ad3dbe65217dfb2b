// Draws the retained UI (canvases, images, labels, buttons, toggles, sliders) into Dear ImGui's
// background draw list during the engine's GUI moment; the window renders the list over the 3D
// view. Layout comes from UiLayout, so drawing and hit testing agree.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTypes.h"

struct ImDrawList;
struct ImFont;

namespace gb {

class Canvas;
class Engine;
class GameObject;
class Scene;
class Text;

class UiPainter : public EngineSystem {
 public:
  UiPainter(Engine& engine, ImFont* regular, ImFont* bold)
      : engine_(engine), regular_(regular), bold_(bold) {}

  /// The UI screen in window coordinates (the pointer's coordinates too).
  void setScreen(Vector2 screen) { screen_ = screen; }
  Vector2 screen() const { return screen_; }

  void Gui() override;

  /// Gives the digits of a built font one advance, the widest's, each centred in it: the
  /// typeface's tabular figures, which the atlas cannot select itself.
  static void MakeDigitsTabular(ImFont& font);

  /// Draws a label's text in its screen rectangle `r` at `scale` (reference pixels to screen
  /// pixels): wrapped to the rectangle's width, centred vertically, each line aligned as the
  /// label says.
  static void PaintText(ImDrawList& dl, ImFont* font, const Text& text, const Rect& r, float scale,
                        float alpha);
  /// Turns what was drawn from vertex `from` on by `degrees` clockwise about `centre`.
  static void Turn(ImDrawList& dl, int from, Vector2 centre, float degrees);

 private:
  void Paint(const UiElement& e);

  Engine& engine_;
  ImFont* regular_;
  ImFont* bold_;
  Vector2 screen_{1280, 720};
  // Kept from frame to frame at their size, so a steady frame allocates nothing.
  std::vector<Scene*> scenes_;
  std::vector<UiElement> elements_;
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<const GameObject*, Rect>> scrollViews_;
  std::vector<std::pair<const GameObject*, Rect>> turned_;
};

}  // namespace gb
