// A pressable control: a click, by pointer or through the event system, fires its bound calls
// in order, unless the button is not interactable.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/BoundCall.h"
#include "platform/engine/Component.h"

namespace gb {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<BoundCall> onClick;

  void Click() const {
    if (!interactable) return;
    for (const BoundCall& call : onClick) call.Invoke();
  }

  static void Bind(ClassBinder<Button>& b) {
    b.field("interactable", &Button::interactable);
    b.field("onClick", &Button::onClick);
  }
};

}  // namespace gb
