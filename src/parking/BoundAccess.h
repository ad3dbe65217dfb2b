// Reaches fields and operations of another mode's controller by their bound names, so the
// parking props can serve the offroad controller (its finish zone and freeze rule) without
// depending on how far that controller's class has grown.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Value.h"

namespace gb {

class Component;
class GameObject;

/// Calls operation `name` (no arguments) when the component's class binds it; false otherwise.
bool CallBound(Component& component, std::string_view name);
/// The value of field `name` (element `index` of an array field), or nothing when not bound.
std::optional<Value> ReadBound(Component& component, std::string_view name, std::optional<size_t> index = {});
/// The object element `index` of reference array `name` points at, or null.
GameObject* BoundObject(Component& component, std::string_view name, size_t index);

}  // namespace gb
