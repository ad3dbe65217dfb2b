/*
 * Turns controller JSON into a checked set of states and transitions. Load reads the file and
 * hands it to Parse, which reads the states first and then checks every name that refers to one.
 * Animator relies on those checks when it uses Find's result without testing it.
 */
#include "platform/anim/AnimatorController.h"

#include <filesystem>

namespace gb {

// The pointer leads into the states vector, so it holds only while that vector is neither changed
// nor destroyed.
const AnimatorState* AnimatorController::Find(std::string_view state) const {
  for (const AnimatorState& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

AnimatorController AnimatorController::Parse(const nlohmann::json& j, const std::string& where) {
  auto fail = [&](const std::string& what) { throw AnimationDataError(where + ": " + what); };
  try {
    AnimatorController c;
    // The order matters: indexing a const JSON object by a missing key is not allowed, so contains
    // comes first.
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty())
      fail("expected {\"states\": [...]} with at least one state");
    for (const auto& s : j["states"]) {
      AnimatorState state;
      state.name = s.at("name").get<std::string>();
      std::string at = where + ", state '" + state.name + "'";
      // Looked up before the state is added, so a match can only be an earlier one.
      if (c.Find(state.name)) fail("state '" + state.name + "' is there twice");
      state.clip = ParseClip(s.value("clip", nlohmann::json::object()), at);
      state.clip.name = state.name;
      state.speed = s.value("speed", 1.0f);
      state.next = s.value("next", "");
      c.states.push_back(std::move(state));
    }
    // Without a "default" the first state in the file is used.
    c.defaultState = j.value("default", c.states.front().name);
    if (!c.Find(c.defaultState)) fail("the default state '" + c.defaultState + "' is no state");
    // Checked after all states are read, so a state may name one that comes later in the file.
    for (const AnimatorState& s : c.states)
      if (!s.next.empty() && !c.Find(s.next))
        fail("state '" + s.name + "' goes next to '" + s.next + "', no state");
    if (j.contains("transitions")) {
      for (const auto& t : j["transitions"]) {
        // A missing "trigger" or "to" throws from at() and is reported by the catch below with the
        // file's name.
        AnimatorTransition tr{t.value("from", "Any"), t.at("trigger").get<std::string>(),
                              t.at("to").get<std::string>()};
        if (tr.from != "Any" && !c.Find(tr.from))
          fail("a transition starts from '" + tr.from + "', no state");
        if (!c.Find(tr.to)) fail("trigger '" + tr.trigger + "' leads to '" + tr.to + "', no state");
        c.transitions.push_back(std::move(tr));
      }
    }
    return c;
  } catch (const nlohmann::json::exception& e) {
    fail(std::string("unexpected shape (") + e.what() + ")");
  }
  return {};
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& dataDir,
                                                                   const std::string& name) {
  std::string file = (std::filesystem::path(dataDir) / "anim" / (name + ".json")).string();
  auto controller = std::make_shared<AnimatorController>(Parse(ReadAnimationFile(file), file));
  controller->name = name;
  return controller;
}

}  // namespace gb
