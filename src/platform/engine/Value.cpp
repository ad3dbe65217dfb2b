/*
 * Turns a bound value, or the kind it holds, into text for scripts and messages by dispatching on
 * the variant's active alternative.
 */
#include "platform/engine/Value.h"

#include "platform/engine/FloatText.h"

namespace gb {

std::string ToText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return FloatText(f); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

const char* KindName(const Value& value) {
  // Indexed by the variant's index, so the order must follow Value's alternatives: an int has
  // index 2, "int".
  static constexpr const char* kNames[] = {"none", "bool", "int", "float", "text"};
  return kNames[value.index()];
}

}  // namespace gb
