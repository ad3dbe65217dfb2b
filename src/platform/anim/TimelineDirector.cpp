#include "platform/anim/TimelineDirector.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace gb {

std::shared_ptr<const AnimationClip> TimelineDirector::LoadTimeline(const std::string& dataDir,
                                                                    const std::string& name) {
  std::string file = (std::filesystem::path(dataDir) / "timelines" / (name + ".json")).string();
  nlohmann::json j = ReadAnimationFile(file);
  try {
    // A timeline is a clip whose tracks name scene objects and whose events are signals.
    if (!j.is_object()) throw AnimationDataError(file + ": expected a timeline object");
    if (j.contains("signals")) j["events"] = j["signals"];
    if (j.contains("duration")) j["length"] = j["duration"];
    j.erase("signals");
    j.erase("duration");
    auto clip = std::make_shared<AnimationClip>(ParseClip(j, file, "object"));
    clip->name = name;
    return clip;
  } catch (const nlohmann::json::exception& e) {
    throw AnimationDataError(file + ": unexpected shape (" + e.what() + ")");
  }
}

void TimelineDirector::Load() {
  if (timeline_ || playableAsset.empty() || loaded_ == playableAsset) return;
  loaded_ = playableAsset;
  try {
    timeline_ = LoadTimeline(engine().dataDir().string(), playableAsset);
    duration = timeline_->length;
  } catch (const AnimationDataError& e) {
    log::error(std::string("timeline director of '") + gameObject().name + "': " + e.what());
  }
}

void TimelineDirector::SetTimeline(std::shared_ptr<const AnimationClip> clip) {
  timeline_ = std::move(clip);
  binding_.reset();
  duration = timeline_ ? timeline_->length : 0;
}

void TimelineDirector::Bind() {
  // Bound on first play, when every object the timeline names has been loaded.
  if (!binding_ && timeline_)
    binding_.emplace(*timeline_, nullptr, engine(), "timeline '" + timeline_->name + "'");
}

void TimelineDirector::OnEnable() {
  if (playOnAwake) Play();
}

void TimelineDirector::Start() {
  // Added from code, its asset was named after it woke: read it now and play as it would have.
  Load();
  if (playOnAwake && !played_) Play();
}

void TimelineDirector::Play() {
  Load();
  Bind();
  if (!binding_) return;
  played_ = true;
  if (!isPlaying && time >= duration) {
    time = 0;  // a finished timeline plays again from the start
    signalsFrom_ = -1;
  }
  isPlaying = true;
  binding_->Apply(time);
}

void TimelineDirector::Stop() {
  isPlaying = false;
  time = 0;
  signalsFrom_ = -1;
}

void TimelineDirector::Update() {
  if (!isPlaying || !binding_) return;
  time += static_cast<float>(Component::time().deltaTime());
  if (extrapolationMode == DirectorWrapMode::Loop && duration > 0) {
    while (time >= duration) {
      binding_->FireEvents(signalsFrom_, duration);
      time -= duration;
      signalsFrom_ = 0;
    }
  }
  float t = std::min(time, duration);
  binding_->Apply(t);
  binding_->FireEvents(signalsFrom_, t);
  signalsFrom_ = t;
  if (time < duration || extrapolationMode == DirectorWrapMode::Loop) return;
  time = duration;
  // "None" ends the play; "Hold" keeps the last frame on show until stopped.
  if (extrapolationMode == DirectorWrapMode::None) isPlaying = false;
}

}  // namespace gb
