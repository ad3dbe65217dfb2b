#include "platform/ui/Gui.h"

#include <cassert>
#include <set>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace gb {

GuiEvent& GuiEvent::mutableCurrent() {
  static GuiEvent current;
  return current;
}

const GuiEvent& GuiEvent::current() { return mutableCurrent(); }

void Gui::DrawTexture(const Rect& screenRect, const std::string& texture, Color tint) {
  GuiEventType type = GuiEvent::current().type;
  if (type == GuiEventType::Repaint) {
    drawn_.push_back({screenRect, texture, tint});
    return;
  }
  if (type == GuiEventType::Layout) return;  // the repaint step of the same frame draws it
  // A draw from Update or a button press would show for one frame at best: report the caller's
  // mistake once per texture rather than every frame.
  static std::set<std::string> reported;
  if (reported.insert(texture).second)
    log::error(
        "Gui::DrawTexture of '" + texture +
        "' outside OnGUI: immediate-mode drawing happens only in the GUI pass; nothing drawn");
}

Rect Gui::ScreenRect(float x, float y, float w, float h) {
  return {x * screen_.x, y * screen_.y, w * screen_.x, h * screen_.y};
}

void Gui::setScreen(Vector2 screen) {
  assert(screen.x >= 0 && screen.y >= 0 && "A screen cannot have a negative size.");
  screen_ = screen;
}

void Gui::BeginStep(GuiEventType type) {
  assert(type != GuiEventType::None && "The GUI pass runs a layout or a repaint step.");
  if (type == GuiEventType::Repaint) {
    drawn_.clear();
    drawnScreen_ = screen_;
  }
  GuiEvent::mutableCurrent().type = type;
}

void Gui::EndPass() { GuiEvent::mutableCurrent().type = GuiEventType::None; }

bool Gui::TakesLayoutStep(const Component& component) {
  return dynamic_cast<const GuiLayoutStep*>(&component) != nullptr;
}

}  // namespace gb
