// Routes pointer and keyboard input to UI controls and remembers the selected object (the last
// control pressed). Headless runs press controls through it by name.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class Button;

class EventSystem : public Component {
 public:
  Ref<GameObject> currentSelectedGameObject;

  /// Presses the button as a pointer click would: it becomes the selected object, then fires.
  /// Returns an explanation when the press cannot happen, empty when it did.
  std::string Press(Button& button);

  static void Bind(ClassBinder<EventSystem>& b) {
    b.field("currentSelectedGameObject", &EventSystem::currentSelectedGameObject);
  }
};

}  // namespace gb
