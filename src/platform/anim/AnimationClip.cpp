/*
 * Samples keyframed curves and builds clips from JSON, checking the data on the way in so that
 * playback need not. ParseClip turns tracks and events into a clip, and the checks it makes
 * through Fail, Number and Argument throw AnimationDataError with the place in the text. Evaluate
 * depends on the key order that ParseClip enforces; curves filled by other means must keep it too.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/engine/JsonFile.h"

namespace gb {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time between the first and last key, so the search finds a key
  // that has another before it. Of several keys at the same time the last one becomes `a`, which
  // makes an instant jump possible.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // Besides serving step curves, this keeps the division below from a zero span. Keys (1, 10) and
  // (3, 20) at time 1.5 give 10 + 10 * 0.5 / 2 = 12.5, or 10 with step.
  if (step || b.time <= a.time) return a.value;
  return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw AnimationDataError(where + ": " + what);
}

float Number(const nlohmann::json& j, const std::string& where, const char* what) {
  if (!j.is_number()) Fail(where, std::string(what) + " must be a number, got " + j.dump());
  return j.get<float>();
}

Value Argument(const nlohmann::json& a, const std::string& where) {
  if (a.is_boolean()) return a.get<bool>();
  // Integers also pass is_number, so this test must come first or a 3 would be stored as a float.
  if (a.is_number_integer()) return a.get<int>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  Fail(where, "an argument must be a number, true/false or a text, got " + a.dump());
}

}  // namespace

AnimationClip ParseClip(const nlohmann::json& j, const std::string& where, const char* objectKey) {
  if (!j.is_object()) Fail(where, "expected a clip object, got " + j.dump());
  AnimationClip clip;
  if (j.contains("name")) clip.name = j["name"].get<std::string>();
  if (j.contains("loop")) clip.loop = j["loop"].get<bool>();
  float end = 0;
  if (j.contains("tracks")) {
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      const auto& t = j["tracks"][i];
      std::string at = where + ", track " + std::to_string(i);
      if (!t.contains("property") || !t["property"].is_string())
        Fail(at, "needs a \"property\" text");
      AnimationTrack track;
      track.path = t.value(objectKey, "");
      track.property = t["property"].get<std::string>();
      track.curve.step = t.value("step", false);
      if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        Fail(at, "needs \"keys\": [[time, value], ...] with at least one key");
      for (const auto& k : t["keys"]) {
        if (!k.is_array() || k.size() != 2) Fail(at, "a key is [time, value], got " + k.dump());
        Keyframe key{Number(k[0], at, "a key's time"), Number(k[1], at, "a key's value")};
        // Equal times are accepted and form a jump; going backwards would break the binary search
        // in Evaluate.
        if (!track.curve.keys.empty() && key.time < track.curve.keys.back().time)
          Fail(at, "keys must be in time order");
        track.curve.keys.push_back(key);
      }
      // The keys are in order and there is at least one, so the last is the latest of the track.
      end = std::max(end, track.curve.keys.back().time);
      clip.tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    for (size_t i = 0; i < j["events"].size(); ++i) {
      const auto& e = j["events"][i];
      std::string at = where + ", event " + std::to_string(i);
      if (!e.contains("call") || !e["call"].is_string())
        Fail(at, "needs a \"call\": \"Class.Operation\"");
      AnimationEvent event;
      // An event without a time fires at 0, the start of the clip.
      event.time = Number(e.value("time", nlohmann::json(0)), at, "the time");
      event.call = e["call"].get<std::string>();
      event.target = e.value("target", "");
      if (e.contains("args"))
        for (const auto& a : e["args"]) event.args.push_back(Argument(a, at));
      end = std::max(end, event.time);
      clip.events.push_back(std::move(event));
    }
  }
  // `end` is the latest key or event: the default length, and the least one accepted. With a last
  // key at 1.5 and an event at 2, the length defaults to 2 and a given 1.8 is refused.
  clip.length = j.contains("length") ? Number(j["length"], where, "the length") : end;
  if (clip.length < end) Fail(where, "the length is shorter than its last key or event");
  return clip;
}

nlohmann::json ReadAnimationFile(const std::string& file) {
  try {
    return ReadJsonFile(file, "the animation file");
  } catch (const DataError& e) {
    // Rethrown under the type the parser uses, with the same text, so a caller can catch both
    // kinds of fault in one place.
    throw AnimationDataError(e.what());
  }
}

}  // namespace gb
