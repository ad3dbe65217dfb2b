/*
 * Turns pointer, wheel and key input into clicks, value drags, scrolling and changes of selection.
 * A press stores what it landed on in pointers_ under its id; moves read that entry to choose
 * between dragging a value and scrolling, and the release removes it and clicks only if the same
 * control is still under the pointer. Positions come from a layout collected anew for each query,
 * so controls that moved since the last event are found where they are now. Mouse clicks and Enter
 * both end in Press, and changes of focus go through Select, which begins and ends text edits.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

namespace gb {
namespace {

// The first enabled component in this order decides, so a disabled button beside an enabled toggle
// leaves the answer to the toggle. With none enabled the answer is false.
bool Interactable(GameObject& object) {
  if (Button* b = object.GetComponent<Button>(); b && b->enabled()) return b->interactable;
  if (Toggle* t = object.GetComponent<Toggle>(); t && t->enabled()) return t->interactable;
  if (Slider* s = object.GetComponent<Slider>(); s && s->enabled()) return s->interactable;
  if (Scrollbar* s = object.GetComponent<Scrollbar>(); s && s->enabled()) return s->interactable;
  if (InputField* f = object.GetComponent<InputField>(); f && f->enabled()) return f->interactable;
  return false;
}

bool HasHandler(GameObject& object, std::string_view name) {
  for (const auto& c : object.components())
    if (c->enabled() && c->classInfo() && c->classInfo()->FindOperation(name)) return true;
  return false;
}

// Buttons, toggles and text fields count even when not interactable: a greyed-out button still
// takes the hit and does not pass it to a control around it. A slider or scroll bar that is not
// interactable is passed over, so the search goes on to its parents.
bool IsControl(GameObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<Toggle>() ||
         (object.GetComponent<Slider>() && object.GetComponent<Slider>()->interactable) ||
         (object.GetComponent<Scrollbar>() && object.GetComponent<Scrollbar>()->interactable) ||
         object.GetComponent<InputField>();
}

}  // namespace

std::string EventSystem::Press(Button& button) {
  GameObject& object = button.gameObject();
  if (!object.activeInHierarchy()) return "'" + object.name + "' is hidden";
  if (!button.enabled()) return "the button of '" + object.name + "' is disabled";
  if (!button.interactable) return "'" + object.name + "' is not interactable";
  // Selected only after the checks, so a refused press leaves the selection alone, and before the
  // click, so the bound calls run with any open text edit ended and this object selected.
  Select(&object);
  button.Click();
  return {};
}

std::string EventSystem::Press(Toggle& toggle) {
  GameObject& object = toggle.gameObject();
  if (!object.activeInHierarchy()) return "'" + object.name + "' is hidden";
  if (!toggle.enabled()) return "the toggle of '" + object.name + "' is disabled";
  if (!toggle.interactable) return "'" + object.name + "' is not interactable";
  Select(&object);
  toggle.Click();
  return {};
}

std::vector<Scene*> EventSystem::InputScenes() const {
  Engine& e = engine();
  return {&e.activeScene(), &e.survivors()};
}

// One walk up from the object hit makes two separate searches, each keeping its nearest match: for
// a label in a button that lies inside a pedal, the result is the button and `target` is the
// pedal. It also updates hovered_, which is all that some callers want from it.
GameObject* EventSystem::ControlAt(Vector2 point, Vector2 screen, GameObject** target) {
  std::vector<UiElement> elements = UiLayout::Collect(InputScenes(), screen);
  const UiElement* hit = UiLayout::Raycast(elements, point);
  hovered_ = hit ? hit->object : nullptr;
  if (target) *target = nullptr;
  GameObject* control = nullptr;
  // A label or icon inside a button hands the pointer to the button; inside a pedal, to the
  // pedal.
  for (Transform* t = hit ? &hit->object->transform() : nullptr; t; t = t->parent()) {
    GameObject& object = t->gameObject();
    if (target && !*target && HasHandler(object, "OnPointerDown")) *target = &object;
    if (!control && IsControl(object)) control = &object;
  }
  return control;
}

void EventSystem::DragSlider(Slider& slider, Vector2 point, Vector2 screen) {
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen))
    if (e.object == &slider.gameObject() && e.rect.width > 0) {
      // For a track at x 100 and 200 wide, a pointer at 150 gives t 0.25, which on a range of 0 to
      // 10 sets 2.5. Past either end the clamp holds the value at the minimum or maximum. The
      // width test above keeps the division from a zero width.
      float t = std::clamp((point.x - e.rect.x) / e.rect.width, 0.0f, 1.0f);
      slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
    }
}

void EventSystem::DragScrollbar(Scrollbar& bar, Vector2 point, Vector2 screen, bool begin) {
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen))
    if (e.object == &bar.gameObject()) {
      if (begin)
        bar.BeginDrag(point, e.rect);
      else
        bar.Drag(point, e.rect);
    }
}

void EventSystem::CallHandlers(GameObject& object, std::string_view name) const {
  // Copied first: a handler may add components to the object.
  std::vector<Component*> components;
  for (const auto& c : object.components()) components.push_back(c.get());
  for (Component* c : components) {
    const OperationBinding* op = c->classInfo() ? c->classInfo()->FindOperation(name) : nullptr;
    // Whether it is enabled is asked just before each call, so a component that an earlier handler
    // switched off is skipped.
    if (op && op->parameterKinds.empty() && c->enabled()) op->call(*c, {});
  }
}

void EventSystem::PointerDown(Vector2 point, Vector2 screen, int64_t id) {
  // A second down without an up (a lost release event) starts over.
  if (auto it = pointers_.find(id); it != pointers_.end()) {
    // Released while its entry is still in the map; HeldByAnother leaves that entry out by its
    // address.
    Release(it->second);
    pointers_.erase(it);
  }
  GameObject* target = nullptr;
  GameObject* control = ControlAt(point, screen, &target);
  // A press anywhere but on the field being typed into ends its entry.
  if (focusedField() && control != currentSelectedGameObject.get()) Select(nullptr);
  // The entry is filled in before "OnPointerDown" is called, so a handler that asks IsPressed
  // about its own object gets true.
  Pointer& pointer = pointers_[id];
  // A control that is not interactable is dropped here, so the release cannot click it. The target
  // is kept regardless, and its handlers still run.
  pointer.control = control && Interactable(*control) ? control : nullptr;
  pointer.target = target;
  if (Slider* slider = pointer.control ? pointer.control->GetComponent<Slider>() : nullptr) {
    Select(pointer.control.get());
    DragSlider(*slider, point, screen);
  }
  if (Scrollbar* bar = pointer.control ? pointer.control->GetComponent<Scrollbar>() : nullptr) {
    Select(pointer.control.get());
    DragScrollbar(*bar, point, screen, true);
  }
  if (target && !HeldByAnother(*target, pointer)) CallHandlers(*target, "OnPointerDown");
  if (ScrollRect* scroll = ScrollAt(point, screen); scroll && scroll->content) {
    pointer.scroll = scroll;
    pointer.downAt = point;
    // Moves are measured from this position and downAt, not from the previous move.
    pointer.contentStart = scroll->content->anchoredPosition;
  }
}

ScrollRect* EventSystem::ScrollAt(Vector2 point, Vector2 screen) {
  std::vector<UiElement> elements = UiLayout::Collect(InputScenes(), screen);
  const UiElement* hit = UiLayout::Raycast(elements, point);
  if (hit) {
    // The nearest enabled view around the hit object wins. If there is none, a view lying beneath
    // is not tried, so a panel drawn over a list keeps the wheel and drags from it.
    for (Transform* t = &hit->object->transform(); t; t = t->parent())
      if (ScrollRect* s = t->gameObject().GetComponent<ScrollRect>(); s && s->enabled()) return s;
    return nullptr;  // something over the view, or outside it
  }
  // Nothing here takes pointers, so the views are tried by their rectangles, from the last drawn
  // back, which finds the topmost first.
  for (auto e = elements.rbegin(); e != elements.rend(); ++e)
    if (ScrollRect* s = e->object->GetComponent<ScrollRect>();
        s && s->enabled() && e->rect.Contains(point))
      return s;
  return nullptr;
}

void EventSystem::MoveContent(ScrollRect& scroll, Vector2 from, Vector2 moved, Vector2 screen) {
  RectTransform* content = scroll.content.get();
  if (!content) return;
  // Lay out with the content at `from`, to learn where it and the view lie on the screen.
  content->anchoredPosition = from;
  Rect view{}, rect{};
  float scale = 1;
  bool foundView = false, foundContent = false;
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen)) {
    if (e.object == &scroll.gameObject()) view = e.rect, foundView = true;
    if (e.object == &content->gameObject()) rect = e.rect, scale = e.scale, foundContent = true;
  }
  // If the view or the content is not in the layout there is nothing to clamp against, and the
  // content stays at `from`.
  if (!foundView || !foundContent || scale <= 0) return;
  // The content's edges may not come inside the view's; a content smaller than the view stays
  // within it.
  auto clampAxis = [](float move, float start, float size, float viewStart, float viewSize) {
    // `a` is the move that lines up the starting edges, `b` the one that lines up the far edges.
    // Content of 1000 in a view of 300, both starting at 0, gives 0 and -700, so a move of -900
    // stops at -700. Content of 100 gives 0 and 200, the other way round, hence the min and max:
    // std::clamp needs its bounds in order.
    float a = viewStart - start, b = viewStart + viewSize - size - start;
    return std::clamp(move, std::min(a, b), std::max(a, b));
  };
  Vector2 d{scroll.horizontal ? clampAxis(moved.x, rect.x, rect.width, view.x, view.width) : 0,
            scroll.vertical ? clampAxis(moved.y, rect.y, rect.height, view.y, view.height) : 0};
  // The rectangles and the move are in screen pixels, anchoredPosition in layout units: at scale
  // 2, 100 pixels move the content by 50. An axis that does not scroll has 0 and keeps its `from`.
  content->anchoredPosition = {from.x + d.x / scale, from.y + d.y / scale};
}

void EventSystem::Scroll(Vector2 point, Vector2 clicks, Vector2 screen) {
  ScrollRect* scroll = ScrollAt(point, screen);
  if (!scroll || !scroll->content) return;
  // Scrolled right, the view moves on to the right: the content moves left.
  Vector2 step{-clicks.x, clicks.y};
  // A wheel turned one click down has clicks.y -1, so step.x becomes -1: the content moves left
  // and shows what lies to the right.
  if (scroll->horizontal && !scroll->vertical && clicks.x == 0) step.x = clicks.y;
  // MoveContent takes screen pixels and divides by the scale, so the step is multiplied by it
  // first: at scale 1.5 one click is 180 pixels, which come out as 120 units again.
  float scale = 1;
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen))
    if (e.object == &scroll->content->gameObject()) scale = e.scale;
  MoveContent(*scroll, scroll->content->anchoredPosition,
              {step.x * kWheelStep * scale, step.y * kWheelStep * scale}, screen);
}

void EventSystem::PointerMove(Vector2 point, Vector2 screen, int64_t id) {
  auto it = pointers_.find(id);
  GameObject* control = it != pointers_.end() ? it->second.control.get() : nullptr;
  // A slider or scroll bar inside a scroll view keeps the drag for itself; the view does not move
  // with it.
  bool dragsControl =
      control && (control->GetComponent<Slider>() || control->GetComponent<Scrollbar>());
  if (it != pointers_.end() && it->second.scroll && !dragsControl) {
    Pointer& p = it->second;
    Vector2 moved = point - p.downAt;
    // The longer axis decides: a travel of (5, 11) is still a press, (5, 12) starts the drag. Once
    // started it stays a drag, even if the pointer comes back to where it went down.
    if (!p.dragging && std::max(std::abs(moved.x), std::abs(moved.y)) >= kDragThreshold) {
      // From here on the pointer moves the list: the button it went down on is no click.
      p.dragging = true;
      p.control = nullptr;
    }
    // The whole travel since the press is applied to the starting position, so pulling past the
    // end adds up nothing: with a limit of 700, going 900 and back to 650 puts the content at 650.
    if (p.dragging) MoveContent(*p.scroll, p.contentStart, moved, screen);
    // Called only to keep hovered_ up to date.
    ControlAt(point, screen);
    return;
  }
  if (Slider* slider = control ? control->GetComponent<Slider>() : nullptr)
    DragSlider(*slider, point, screen);
  else if (Scrollbar* bar = control ? control->GetComponent<Scrollbar>() : nullptr)
    DragScrollbar(*bar, point, screen, false);
  else
    ControlAt(point, screen);
}

void EventSystem::PointerUp(Vector2 point, Vector2 screen, int64_t id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer pointer = it->second;
  // Taken out of the map before Release, so "OnPointerUp" handlers already see this pointer as
  // lifted. They run before any click below.
  pointers_.erase(it);
  Release(pointer);
  GameObject* down = pointer.control.get();
  // Only the two ends are compared: sliding off a button and back still clicks it, letting go
  // elsewhere does not. A slider or scroll bar matches no branch below, as its value was set
  // during the drag.
  if (!down || ControlAt(point, screen) != down) return;
  if (Button* button = down->GetComponent<Button>())
    Press(*button);
  else if (Toggle* toggle = down->GetComponent<Toggle>())
    Press(*toggle);
  else if (down->GetComponent<InputField>())
    Select(down);  // a click into a text field gives it the keyboard
}

void EventSystem::CancelPointers() {
  // One at a time, so two fingers on one pedal let it go once.
  while (!pointers_.empty()) {
    // The loop takes begin() afresh each time and holds no iterator while handlers run, so they
    // may change the map.
    Pointer pointer = pointers_.extract(pointers_.begin()).mapped();
    Release(pointer);
  }
}

void EventSystem::Release(Pointer& pointer) {
  // Two fingers on one pedal: it lets go with the last of them.
  if (GameObject* target = pointer.target.get(); target && !HeldByAnother(*target, pointer))
    CallHandlers(*target, "OnPointerUp");
  // Cleared so that releasing the same pointer again calls nothing.
  pointer.target = nullptr;
}

bool EventSystem::HeldByAnother(const GameObject& object, const Pointer& except) const {
  // Entries are told apart by address, so a copy of one counts as another pointer: a caller
  // passing a copy must first take the original out of the map.
  for (const auto& [id, p] : pointers_)
    if (&p != &except && p.target.get() == &object) return true;
  return false;
}

GameObject* EventSystem::pressed() const {
  if (auto it = pointers_.find(kMouse); it != pointers_.end()) {
    if (GameObject* o = it->second.control.get()) return o;
    if (GameObject* o = it->second.target.get()) return o;
  }
  // The map is ordered by id, so the lowest id that holds something answers.
  for (const auto& [id, p] : pointers_) {
    if (GameObject* o = p.control.get()) return o;
    if (GameObject* o = p.target.get()) return o;
  }
  return nullptr;
}

bool EventSystem::IsPressed(const GameObject& object) const {
  for (const auto& [id, p] : pointers_)
    if (p.control.get() == &object || p.target.get() == &object) return true;
  return false;
}

void EventSystem::MoveSelection(int step, Vector2 screen) {
  std::vector<GameObject*> controls;
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen))
    if (IsControl(*e.object) && Interactable(*e.object)) controls.push_back(e.object);
  if (controls.empty()) return;
  auto at = std::find(controls.begin(), controls.end(), currentSelectedGameObject.get());
  int n = static_cast<int>(controls.size());
  // With four controls, a step of 1 from index 3 gives 0, and -1 from index 0 gives 3; the added n
  // is needed because % keeps the minus sign. If the selected object is not in the list, going
  // forward starts at the first control and going back at the last.
  int index = at == controls.end() ? (step > 0 ? 0 : n - 1)
                                   : ((static_cast<int>(at - controls.begin()) + step) % n + n) % n;
  Select(controls[index]);
}

std::string EventSystem::Submit() {
  GameObject* selected = currentSelectedGameObject.get();
  if (!selected) return "nothing is selected";
  if (focusedField()) {
    Select(nullptr);  // Enter ends the entry; the text stays
    return {};
  }
  // Press repeats its checks, so a button hidden since it was selected gives an explanation and
  // does not fire.
  if (Button* button = selected->GetComponent<Button>()) return Press(*button);
  if (Toggle* toggle = selected->GetComponent<Toggle>()) return Press(*toggle);
  return "'" + selected->name + "' cannot be pressed";
}

void EventSystem::NavigationKey(std::string_view key, bool shift, Vector2 screen) {
  if (key == "tab") MoveSelection(shift ? -1 : 1, screen);
  if (key == "gamepad dpdown" || key == "gamepad dpright") MoveSelection(1, screen);
  if (key == "gamepad dpup" || key == "gamepad dpleft") MoveSelection(-1, screen);
  // The explanation Submit returns is dropped: Enter with nothing selected does nothing.
  if (key == "return" || key == "keypad enter" || key == "gamepad a") Submit();
}

void EventSystem::Select(GameObject* object) {
  GameObject* before = currentSelectedGameObject.get();
  // A click into the field already being edited stops here, so its edit is not begun again.
  if (before == object) return;
  InputField* leaving = before ? before->GetComponent<InputField>() : nullptr;
  // Changed before EndEdit, so whatever that runs sees the new selection. The old edit ends before
  // a new one begins.
  currentSelectedGameObject = object;
  if (leaving) leaving->EndEdit();
  if (InputField* field = object ? object->GetComponent<InputField>() : nullptr) field->BeginEdit();
}

InputField* EventSystem::focusedField() const {
  GameObject* selected = currentSelectedGameObject.get();
  if (!selected || !selected->activeInHierarchy()) return nullptr;
  InputField* field = selected->GetComponent<InputField>();
  return field && field->enabled() && field->interactable ? field : nullptr;
}

void EventSystem::CancelEdit() {
  if (InputField* field = focusedField()) {
    field->CancelEdit();
    // Set directly, because Select would also call EndEdit on the field whose edit was just
    // cancelled.
    currentSelectedGameObject = nullptr;
  }
}

}  // namespace gb
