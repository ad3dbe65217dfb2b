// Plays a timeline: keyframe tracks over several objects of the scene (both vehicles rolling
// into place for the race intro) and signal markers that call bound operations by name at
// their time, once per play. Runs on the game's scaled time, so slow motion slows it and a
// time scale of 0 holds it. The timeline is data/timelines/<playableAsset>.json:
//   {"duration": 4, "wrap": "None", "tracks": [{"object": "Player", "property": "localPosition.z",
//    "keys": [[0, -20], [3, 0]]}], "signals": [{"time": 4, "call": "RaceCountDown.Timeline"}]}
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBinding.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

/// What a director does at the end: stop ("None", the default), hold the last frame, or loop.
enum class DirectorWrapMode { Hold, Loop, None };
template <>
struct EnumNames<DirectorWrapMode> {
  static constexpr std::array names{"Hold", "Loop", "None"};
};

class TimelineDirector : public Component {
 public:
  std::string playableAsset;  ///< the file name under data/timelines/, without .json
  bool playOnAwake = true;    ///< starts each time its object is switched on
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  /// Seconds into the timeline, and its length (from the file).
  float time = 0;
  float duration = 0;
  bool isPlaying = false;

  /// Uses `clip` as the timeline instead of the file; tracks name objects of the scene.
  void SetTimeline(std::shared_ptr<const AnimationClip> clip);
  void Play();
  /// Stops and goes back to the start; signals fire again on the next play.
  void Stop();
  void Pause() { isPlaying = false; }

  void Awake() override { Load(); }
  void OnEnable() override;
  void Start() override;
  void Update() override;

  static void Bind(ClassBinder<TimelineDirector>& b) {
    b.field("playableAsset", &TimelineDirector::playableAsset);
    b.field("playOnAwake", &TimelineDirector::playOnAwake);
    b.field("extrapolationMode", &TimelineDirector::extrapolationMode);
    b.field("time", &TimelineDirector::time);
    b.field("duration", &TimelineDirector::duration);
    b.field("isPlaying", &TimelineDirector::isPlaying);
    b.op("Play", &TimelineDirector::Play);
    b.op("Stop", &TimelineDirector::Stop);
    b.op("Pause", &TimelineDirector::Pause);
  }

  /// Reads a timeline file; throws AnimationDataError naming it.
  static std::shared_ptr<const AnimationClip> LoadTimeline(const std::string& dataDir,
                                                           const std::string& name);

 private:
  void Bind();
  void Load();

  std::shared_ptr<const AnimationClip> timeline_;
  std::optional<ClipBinding> binding_;
  float signalsFrom_ = -1;
  std::string loaded_;   // the asset name last read, so a bad file is reported once
  bool played_ = false;  // signals after this time are still due in this play
};

}  // namespace gb
