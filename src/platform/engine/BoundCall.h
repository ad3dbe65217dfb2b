// An operation call stored in scene data: which component, which bound operation, which
// arguments. Buttons, animation events and timeline signals hold these and fire them by name.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace gb {

class Component;
struct OperationBinding;

struct BoundCall {
  Ref<Component> target;
  const OperationBinding* operation = nullptr;
  std::vector<Value> arguments;
  std::string label;  ///< "MenuHandler.Mode1_Level(5)", for logs and scripts

  /// Calls the operation; a target destroyed since the scene loaded is skipped.
  void Invoke() const;
};

}  // namespace gb
