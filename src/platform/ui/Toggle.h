// An on/off control (sound, music, vibration): a click flips it and fires its bound calls.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/BoundCall.h"
#include "platform/engine/Component.h"

namespace gb {

class Toggle : public Component {
 public:
  bool isOn = true;
  bool interactable = true;
  std::vector<BoundCall> onValueChanged;

  void Click() {
    if (!interactable) return;
    isOn = !isOn;
    for (const BoundCall& call : onValueChanged) call.Invoke();
  }

  static void Bind(ClassBinder<Toggle>& b) {
    b.field("isOn", &Toggle::isOn);
    b.field("interactable", &Toggle::interactable);
    b.field("onValueChanged", &Toggle::onValueChanged);
  }
};

}  // namespace gb
