// Routes pointer and keyboard input to UI controls and remembers the selected object (the last
// control pressed). Headless runs press controls through it by name; the window feeds it the
// mouse and every finger on a touch screen, which reach the same Press.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Button;
class InputField;
class Scene;
class ScrollRect;
class Scrollbar;
class Slider;
class Toggle;

class EventSystem : public Component {
 public:
  /// The pointer id of the mouse; fingers take any other id (the window numbers them from 1).
  static constexpr int64_t kMouse = 0;

  Ref<GameObject> currentSelectedGameObject;

  /// Presses the button as a pointer click would: it becomes the selected object, then fires.
  /// Returns an explanation when the press cannot happen, empty when it did.
  std::string Press(Button& button);
  std::string Press(Toggle& toggle);

  // Pointer input in screen pixels on a screen of size `screen`, one pointer per id, so one
  // finger can hold the gas pedal while another steers. A click is a press and a release of
  // the same pointer over the same control; a press on an interactable slider or scroll bar
  // drags its value.
  // Objects under the pointer whose components bind "OnPointerDown" / "OnPointerUp" (the pedals,
  // the steering wheel) get those calls: down where the pointer lands, up when it lifts,
  // wherever it is by then.
  void PointerDown(Vector2 point, Vector2 screen, int64_t pointer = kMouse);
  void PointerMove(Vector2 point, Vector2 screen, int64_t pointer = kMouse);
  void PointerUp(Vector2 point, Vector2 screen, int64_t pointer = kMouse);
  /// Lets go of every pointer without a click (the window lost focus, a full-screen overlay
  /// came up): held pedals get their "OnPointerUp".
  void CancelPointers();
  /// The mouse wheel over a scroll view, in clicks as SDL counts them (y up, x right): up shows
  /// what lies above, right what lies to the right; a list that only scrolls sideways takes a
  /// plain wheel's down as right.
  void Scroll(Vector2 point, Vector2 clicks, Vector2 screen);
  /// Pointer travel in screen pixels after which a press in a scroll view drags the view
  /// instead of pressing the control under it.
  static constexpr float kDragThreshold = 12;
  /// Reference pixels of travel per wheel click.
  static constexpr float kWheelStep = 120;
  /// The object under the pointer at the last pointer event, if any.
  GameObject* hovered() const { return hovered_.get(); }
  /// The control or pointer target held down by the mouse (or else by the first finger down).
  GameObject* pressed() const;
  /// Whether any pointer holds `object` down.
  bool IsPressed(const GameObject& object) const;

  // Keyboard: step through the visible, interactable controls in draw order; submit presses
  // the selected one, or ends the entry of a selected text field.
  void MoveSelection(int step, Vector2 screen);
  std::string Submit();
  /// A key or pad button the game's UI answers: Tab (Shift+Tab back) and the d-pad step through
  /// the controls, Enter and the pad's A press the selected one. Others do nothing here.
  void NavigationKey(std::string_view key, bool shift, Vector2 screen);

  /// Makes `object` the selected one (null for none). A text field that gets the selection
  /// begins an edit, one that loses it ends its edit.
  void Select(GameObject* object);
  /// The text field that has the keyboard: the selected object's, while it is visible and
  /// interactable; null otherwise.
  InputField* focusedField() const;
  /// Esc in a text field: its text goes back to what it was, and it lets go of the focus.
  void CancelEdit();

  /// The scenes whose UI takes input: the active one and the survivors of scene loads.
  std::vector<Scene*> InputScenes() const;

  void OnDisable() override { CancelPointers(); }

  static void Bind(ClassBinder<EventSystem>& b) {
    b.field("currentSelectedGameObject", &EventSystem::currentSelectedGameObject);
  }

 private:
  struct Pointer {
    Ref<GameObject> control;  // the button, toggle or slider it pressed, if interactable
    Ref<GameObject> target;   // the object whose "OnPointerDown" it called, if any
    Ref<ScrollRect> scroll;   // the scroll view it went down in, if any
    Vector2 downAt{};
    Vector2 contentStart{};  // the content's anchored position when it went down
    bool dragging = false;   // past the threshold: it moves the view and clicks nothing
  };

  GameObject* ControlAt(Vector2 point, Vector2 screen, GameObject** target = nullptr);
  void DragSlider(Slider& slider, Vector2 point, Vector2 screen);
  /// Grabs (`begin`) or moves the handle of `bar` with the pointer at `point`.
  void DragScrollbar(Scrollbar& bar, Vector2 point, Vector2 screen, bool begin);
  /// The scroll view a press at `point` lands in: around the object hit, or under an empty
  /// spot of it when nothing there takes pointers.
  ScrollRect* ScrollAt(Vector2 point, Vector2 screen);
  /// Moves the content of `scroll` to `from` plus `moved` screen pixels on the axes it scrolls,
  /// kept so that the content still covers the view.
  void MoveContent(ScrollRect& scroll, Vector2 from, Vector2 moved, Vector2 screen);
  /// Calls the bound operation `name` on every component of `object` that has one.
  void CallHandlers(GameObject& object, std::string_view name) const;
  void Release(Pointer& pointer);
  bool HeldByAnother(const GameObject& object, const Pointer& except) const;

  Ref<GameObject> hovered_;
  std::map<int64_t, Pointer> pointers_;  // the pointers that are down
};

}  // namespace gb
