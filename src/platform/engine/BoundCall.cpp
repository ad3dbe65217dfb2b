/*
 * Turns a call written in scene data into a bound operation with checked arguments, and fires it
 * later on request. Loading has two stages: class, operation and arguments are settled at once,
 * while the target component is looked up in a deferred step that has the scene's objects at hand.
 * The code after each fail call relies on fail not returning, since the pointers just tested are
 * then used unguarded.
 */
#include "platform/engine/BoundCall.h"

#include <cfloat>
#include <climits>

#include "platform/engine/Bindings.h"
#include "platform/engine/FieldTraits.h"

namespace gb {

// A call that was never loaded has neither target nor operation and does nothing.
void BoundCall::Invoke() const {
  Component* component = target.get();
  if (!component || !operation) return;
  operation->call(*component, arguments);
}

namespace {

Value ArgumentFromJson(const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_boolean()) return j.get<bool>();
  int64_t whole = 0;
  if (JsonToInt(j, INT_MIN, INT_MAX, whole)) return static_cast<int>(whole);
  double number = 0;
  // Integers must not fall through to float, which would round them silently. 3000000000 is above
  // INT_MAX (2147483647), so it skips this branch and is reported as out of range below.
  if (!j.is_number_integer() && JsonToNumber(j, -FLT_MAX, FLT_MAX, number))
    return static_cast<float>(number);
  if (j.is_number()) ctx.fail("a call argument is out of range: " + JsonExcerpt(j));
  if (j.is_string()) return j.get<std::string>();
  ctx.fail("a call argument must be a number, true/false or a text, got " + JsonExcerpt(j));
}

std::string Label(const std::string& call, const std::vector<Value>& args) {
  std::string label = call + "(";
  for (size_t i = 0; i < args.size(); ++i) label += (i ? ", " : "") + ToText(args[i]);
  return label + ")";
}

}  // namespace

void FieldTraits<BoundCall>::Load(BoundCall& f, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
    ctx.fail("expected a call {\"call\": \"Class.Operation\", \"args\": [...]}, got " +
             JsonExcerpt(j));
  for (auto& [key, value] : j.items())
    if (key != "call" && key != "args" && key != "target")
      ctx.fail("a call has no key '" + key + "' (it takes call, args, target)");
  std::string call = j["call"].get<std::string>();
  // The first dot splits the text, so "A.B.C" would look for operation "B.C" in class "A".
  size_t dot = call.find('.');
  if (dot == std::string::npos) ctx.fail("call '" + call + "' must be written Class.Operation");
  const ClassInfo* info = ctx.registry().Find(std::string_view(call).substr(0, dot));
  if (!info) ctx.fail("call '" + call + "' names no component class");
  const OperationBinding* op = info->FindOperation(std::string_view(call).substr(dot + 1));
  if (!op) ctx.fail("call '" + call + "': " + info->name + " has no such operation");
  std::vector<Value> args;
  if (j.contains("args")) {
    if (!j["args"].is_array()) ctx.fail("the args of call '" + call + "' must be a list");
    for (auto& a : j["args"]) args.push_back(ArgumentFromJson(a, ctx));
  }
  // Checking here lets Invoke pass the stored arguments straight on, as the bound call itself only
  // asserts their count.
  if (std::string error = op->CheckArguments(args); !error.empty())
    ctx.fail("call '" + call + "': " + error);
  f.operation = op;
  f.arguments = std::move(args);
  f.label = Label(call, f.arguments);
  std::string target = j.contains("target") ? j["target"].get<std::string>() : "";
  // The step holds f by reference, so the field must stay at the same address until it runs; the
  // texts are copied because the locals are gone by then.
  ctx.defer([&f, info, target, call](const ObjectResolver& scene, const LoadContext& c) {
    if (target.empty()) {
      f.target = scene.FindComponent(info->type);
      if (!f.target) c.fail("call '" + call + "': no " + info->name + " in this scene");
      return;
    }
    GameObject* object = scene.FindObject(target);
    if (!object) c.fail("call '" + call + "': target '" + target + "' is no object of this scene");
    // The loop doesn't stop at a match: if the object carries several components of this class,
    // the last one becomes the target.
    for (auto& component : object->components())
      if (component->classInfo() == info) f.target = component.get();
    if (!f.target) c.fail("call '" + call + "': '" + target + "' has no " + info->name);
  });
}

}  // namespace gb
