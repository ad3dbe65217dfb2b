// A value that crosses the binding layer: what scene data passes to an operation, what a
// scenario script reads from a field. Enumerations travel as their names.
#pragma once

#include <string>
#include <variant>

namespace gb {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

/// "true", "3", "0.5", "Medium", or "none" for an empty value: the form scripts compare against.
std::string ToText(const Value& value);
/// The kind's name for messages: "int", "float", "bool", "text", "none".
const char* KindName(const Value& value);

}  // namespace gb
