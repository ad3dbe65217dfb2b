/*
 * Matches names and types from scene data and scripts against the bound classes, and tests
 * arguments before a bound call is made. Class lookups go through the registry's two hash maps,
 * while fields and operations are scanned in binding order. A lookup that finds nothing returns
 * null, so callers have to test the result.
 */
#include "platform/engine/Bindings.h"

#include <algorithm>

namespace gb {

std::string OperationBinding::CheckArguments(std::span<const Value> args) const {
  if (args.size() != parameterKinds.size())
    return name + " takes " + std::to_string(parameterKinds.size()) + " argument(s), got " +
           std::to_string(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& kind = parameterKinds[i];
    const Value& v = args[i];
    // An int also fits a float parameter, because FromArgument widens it: 5 passes for "float",
    // but 5.5 is refused for "int". A kind missing from this list would refuse every value.
    bool fits =
        (kind == "int" && std::holds_alternative<int>(v)) ||
        (kind == "float" && (std::holds_alternative<int>(v) || std::holds_alternative<float>(v))) ||
        (kind == "bool" && std::holds_alternative<bool>(v)) ||
        (kind == "text" && std::holds_alternative<std::string>(v));
    if (!fits)
      return name + " argument " + std::to_string(i + 1) + " must be " + kind + ", got " +
             KindName(v) + " " + ToText(v);
  }
  return {};
}

const FieldBinding* ClassInfo::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationBinding* ClassInfo::FindOperation(std::string_view operation) const {
  for (auto& o : operations)
    if (o.name == operation) return &o;
  return nullptr;
}

const ClassInfo* BindingRegistry::Find(std::string_view name) const {
  // The map is keyed by std::string, so the view is copied for the lookup.
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* BindingRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> BindingRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& info : classes_) names.push_back(info->name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gb
