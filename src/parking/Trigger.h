// An event zone: when something carrying the tag `TagToCheck` enters, its calls run.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/BoundCall.h"
#include "platform/engine/Component.h"

namespace gb {

class Trigger : public Component {
 public:
  std::string TagToCheck = "Player";
  std::vector<BoundCall> EventAction;

  void OnTriggerEnter(Collider& other) override;

  static void Bind(ClassBinder<Trigger>& b) {
    b.field("TagToCheck", &Trigger::TagToCheck);
    b.field("EventAction", &Trigger::EventAction);
  }
};

}  // namespace gb
