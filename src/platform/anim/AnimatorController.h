// The state machine an animator runs: named states each playing a clip, moves between states
// when a trigger is set ("Stop", "Back", "LiftUp") or when a state's clip ends. Read from
// data/anim/NAME.json:
//   {"default": "Idle",
//    "states": [{"name": "Idle", "clip": {...}}, {"name": "Pulse", "clip": {...}, "next": "Idle"}],
//    "transitions": [{"from": "Any", "trigger": "Pulse", "to": "Pulse"}]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace gb {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
  std::string next;  ///< the state that follows when a clip that does not loop ends; "" stays
};

struct AnimatorTransition {
  std::string from;  ///< a state name, or "Any"
  std::string trigger;
  std::string to;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  const AnimatorState* Find(std::string_view state) const;
  /// Parses and checks a controller; `where` names the file for errors.
  static AnimatorController Parse(const nlohmann::json& j, const std::string& where);
  /// Loads data/anim/<name>.json under `dataDir`; throws AnimationDataError naming the file.
  static std::shared_ptr<const AnimatorController> Load(const std::string& dataDir,
                                                        const std::string& name);
};

}  // namespace gb
