// Calls bound in scene data for the moment a pointer goes down on an object and the moment it
// lifts again, wherever it is by then: what held controls (a pedal that also eases the vehicle's
// drag) need, where a Button only knows whole clicks. The event system calls the two operations
// on the object under the pointer, as it does for a pedal's own.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/BoundCall.h"
#include "platform/engine/Component.h"

namespace gb {

class EventTrigger : public Component {
 public:
  std::vector<BoundCall> onPointerDown;
  std::vector<BoundCall> onPointerUp;

  void OnPointerDown() { Fire(onPointerDown); }
  void OnPointerUp() { Fire(onPointerUp); }

  static void Bind(ClassBinder<EventTrigger>& b) {
    b.field("onPointerDown", &EventTrigger::onPointerDown);
    b.field("onPointerUp", &EventTrigger::onPointerUp);
    b.op("OnPointerDown", &EventTrigger::OnPointerDown);
    b.op("OnPointerUp", &EventTrigger::OnPointerUp);
  }

 private:
  void Fire(const std::vector<BoundCall>& calls) const {
    for (const BoundCall& call : calls) call.Invoke();
  }
};

}  // namespace gb
