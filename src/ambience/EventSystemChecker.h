// Makes sure a scene with UI controls can be pressed: when its object is created and no UI
// event system exists in the loaded scenes, it creates an object "EventSystem" carrying one. The
// event system reads the pointer, every finger and the keyboard itself, so nothing else is
// needed beside it.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class EventSystemChecker : public Component {
 public:
  void Awake() override;

  static void Bind(ClassBinder<EventSystemChecker>&) {}
};

}  // namespace gb
