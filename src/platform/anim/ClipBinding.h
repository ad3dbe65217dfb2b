// A clip tied to real objects: each track's property resolved to a setter, each event to a
// bound call. Built once when an animator or director starts, so playing allocates nothing
// and a clip that names a missing object, property or operation says so at load time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/BoundCall.h"

namespace gb {

class Engine;
class GameObject;

class ClipBinding {
 public:
  /// With a `root`, tracks and event targets are child paths from it; without one they are
  /// object names of the loaded scenes. Faults are logged naming `where` and left unbound.
  ClipBinding(const AnimationClip& clip, GameObject* root, Engine& engine,
              const std::string& where);

  const AnimationClip& clip() const { return *clip_; }
  /// Sets every animated property to its value at `time` (seconds into the clip).
  void Apply(float time) const;
  /// Calls the events whose time lies in (from, to]; from < 0 takes in those at 0.
  void FireEvents(float from, float to) const;

 private:
  struct Bound {
    const AnimationCurve* curve;
    std::function<void(float)> set;
  };
  struct Event {
    float time;
    BoundCall call;
  };
  const AnimationClip* clip_;
  std::vector<Bound> tracks_;
  std::vector<Event> events_;
};

}  // namespace gb
