// Keyframed motion as scene data: curves over a named property of an object (its local
// position, angles or scale, its active flag, or a number field of one of its components such
// as "Image.fillAmount"), and events at given times that call bound operations by name. The
// animator plays clips on its own object; the timeline director plays them across the scene.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace gb {

/// A fault in an animation or timeline file; the text names the file and the item.
struct AnimationDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Keyframe {
  float time = 0;  ///< seconds from the start of the clip
  float value = 0;
};

/// Linear between keys, holding the first and last value outside them; "step" holds each
/// key's value until the next (on/off switches, sprite swaps).
struct AnimationCurve {
  std::vector<Keyframe> keys;
  bool step = false;
  float Evaluate(float time) const;
};

struct AnimationTrack {
  std::string path;      ///< the animated object: a child path from the clip's root, "" = the root
  std::string property;  ///< "localPosition.y", "localEulerAngles.z", "localScale.x", "active",
                         ///< "Image.fillAmount"
  AnimationCurve curve;
};

/// A bound call at a moment of the clip: {"time": 1, "call": "Lift.ActiveVehicle", "args": [],
/// "target": "Arm"}; without a target it goes to the clip's root object (or, in a timeline, to
/// the first component of that class in the scene).
struct AnimationEvent {
  float time = 0;
  std::string call;
  std::vector<Value> args;
  std::string target;
};

struct AnimationClip {
  std::string name;
  float length = 0;  ///< seconds; at least the last key or event
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

/// Reads a clip: {"length": 1, "loop": false, "tracks": [{"path": "", "property": "...",
/// "keys": [[0, 1], [1, 0]], "step": false}], "events": [...]}. `where` names the file and item
/// for error messages; `objectKey` is "path" in clips and "object" in timelines.
AnimationClip ParseClip(const nlohmann::json& j, const std::string& where,
                        const char* objectKey = "path");

/// Reads a JSON file, or throws naming it.
nlohmann::json ReadAnimationFile(const std::string& file);

}  // namespace gb
