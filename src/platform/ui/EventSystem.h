// Routes pointer and keyboard input to UI controls and remembers the selected object (the last
// control pressed). Headless runs press controls through it by name; the window feeds it the
// mouse and touches, which reach the same Press.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Button;
class Scene;
class Slider;
class Toggle;

class EventSystem : public Component {
 public:
  Ref<GameObject> currentSelectedGameObject;

  /// Presses the button as a pointer click would: it becomes the selected object, then fires.
  /// Returns an explanation when the press cannot happen, empty when it did.
  std::string Press(Button& button);
  std::string Press(Toggle& toggle);

  // Pointer input in screen pixels on a screen of size `screen`. A click is a press and a
  // release over the same control; a press on an interactable slider drags its value.
  void PointerDown(Vector2 point, Vector2 screen);
  void PointerMove(Vector2 point, Vector2 screen);
  void PointerUp(Vector2 point, Vector2 screen);
  /// The object under the pointer at the last pointer event, if any.
  GameObject* hovered() const { return hovered_.get(); }
  /// The control held down by the pointer, if any.
  GameObject* pressed() const { return pressed_.get(); }

  // Keyboard: step through the visible, interactable controls in draw order; submit presses
  // the selected one.
  void MoveSelection(int step, Vector2 screen);
  std::string Submit();

  /// The scenes whose UI takes input: the active one and the survivors of scene loads.
  std::vector<Scene*> InputScenes() const;

  static void Bind(ClassBinder<EventSystem>& b) {
    b.field("currentSelectedGameObject", &EventSystem::currentSelectedGameObject);
  }

 private:
  GameObject* ControlAt(Vector2 point, Vector2 screen);
  void DragSlider(Slider& slider, Vector2 point, Vector2 screen);

  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
};

}  // namespace gb
