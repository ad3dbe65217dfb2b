#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

namespace gb {
namespace {

bool Interactable(GameObject& object) {
  if (Button* b = object.GetComponent<Button>(); b && b->enabled()) return b->interactable;
  if (Toggle* t = object.GetComponent<Toggle>(); t && t->enabled()) return t->interactable;
  if (Slider* s = object.GetComponent<Slider>(); s && s->enabled()) return s->interactable;
  return false;
}

bool IsControl(GameObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<Toggle>() ||
         (object.GetComponent<Slider>() && object.GetComponent<Slider>()->interactable);
}

}  // namespace

std::string EventSystem::Press(Button& button) {
  GameObject& object = button.gameObject();
  if (!object.activeInHierarchy()) return "'" + object.name + "' is hidden";
  if (!button.enabled()) return "the button of '" + object.name + "' is disabled";
  if (!button.interactable) return "'" + object.name + "' is not interactable";
  currentSelectedGameObject = &object;
  button.Click();
  return {};
}

std::string EventSystem::Press(Toggle& toggle) {
  GameObject& object = toggle.gameObject();
  if (!object.activeInHierarchy()) return "'" + object.name + "' is hidden";
  if (!toggle.enabled()) return "the toggle of '" + object.name + "' is disabled";
  if (!toggle.interactable) return "'" + object.name + "' is not interactable";
  currentSelectedGameObject = &object;
  toggle.Click();
  return {};
}

std::vector<Scene*> EventSystem::InputScenes() const {
  Engine& e = engine();
  return {&e.activeScene(), &e.survivors()};
}

GameObject* EventSystem::ControlAt(Vector2 point, Vector2 screen) {
  std::vector<UiElement> elements = UiLayout::Collect(InputScenes(), screen);
  const UiElement* hit = UiLayout::Raycast(elements, point);
  hovered_ = hit ? hit->object : nullptr;
  // A label or icon inside a button hands the pointer to the button.
  for (Transform* t = hit ? &hit->object->transform() : nullptr; t; t = t->parent())
    if (IsControl(t->gameObject())) return &t->gameObject();
  return nullptr;
}

void EventSystem::DragSlider(Slider& slider, Vector2 point, Vector2 screen) {
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen))
    if (e.object == &slider.gameObject() && e.rect.width > 0) {
      float t = std::clamp((point.x - e.rect.x) / e.rect.width, 0.0f, 1.0f);
      slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
    }
}

void EventSystem::PointerDown(Vector2 point, Vector2 screen) {
  GameObject* control = ControlAt(point, screen);
  pressed_ = control && Interactable(*control) ? control : nullptr;
  if (Slider* slider = pressed_ ? pressed_->GetComponent<Slider>() : nullptr) {
    currentSelectedGameObject = pressed_.get();
    DragSlider(*slider, point, screen);
  }
}

void EventSystem::PointerMove(Vector2 point, Vector2 screen) {
  if (Slider* slider = pressed_ ? pressed_->GetComponent<Slider>() : nullptr)
    DragSlider(*slider, point, screen);
  else
    ControlAt(point, screen);
}

void EventSystem::PointerUp(Vector2 point, Vector2 screen) {
  GameObject* down = pressed_.get();
  pressed_ = nullptr;
  if (!down || ControlAt(point, screen) != down) return;
  if (Button* button = down->GetComponent<Button>())
    Press(*button);
  else if (Toggle* toggle = down->GetComponent<Toggle>())
    Press(*toggle);
}

void EventSystem::MoveSelection(int step, Vector2 screen) {
  std::vector<GameObject*> controls;
  for (const UiElement& e : UiLayout::Collect(InputScenes(), screen))
    if (IsControl(*e.object) && Interactable(*e.object)) controls.push_back(e.object);
  if (controls.empty()) return;
  auto at = std::find(controls.begin(), controls.end(), currentSelectedGameObject.get());
  int n = static_cast<int>(controls.size());
  int index = at == controls.end() ? (step > 0 ? 0 : n - 1)
                                   : ((static_cast<int>(at - controls.begin()) + step) % n + n) % n;
  currentSelectedGameObject = controls[index];
}

std::string EventSystem::Submit() {
  GameObject* selected = currentSelectedGameObject.get();
  if (!selected) return "nothing is selected";
  if (Button* button = selected->GetComponent<Button>()) return Press(*button);
  if (Toggle* toggle = selected->GetComponent<Toggle>()) return Press(*toggle);
  return "'" + selected->name + "' cannot be pressed";
}

}  // namespace gb
