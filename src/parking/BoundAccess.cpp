/*
 * Looks a name up in the component's class info and acts through the binding found there. A
 * component without class info is treated like one whose class lacks the name, so the caller gets
 * false, nullopt or null.
 */
#include "parking/BoundAccess.h"

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

bool CallBound(Component& component, std::string_view name) {
  const ClassInfo* info = component.classInfo();
  const OperationBinding* op = info ? info->FindOperation(name) : nullptr;
  // An operation that takes parameters is refused too, because the call below passes no arguments.
  if (!op || !op->parameterKinds.empty()) return false;
  op->call(component, {});
  return true;
}

std::optional<Value> ReadBound(Component& component, std::string_view name, std::optional<size_t> index) {
  const ClassInfo* info = component.classInfo();
  const FieldBinding* field = info ? info->FindField(name) : nullptr;
  if (!field) return std::nullopt;
  return field->get(&component, index);
}

GameObject* BoundObject(Component& component, std::string_view name, size_t index) {
  const ClassInfo* info = component.classInfo();
  const FieldBinding* field = info ? info->FindField(name) : nullptr;
  return field ? field->object(&component, index) : nullptr;
}

}  // namespace gb
