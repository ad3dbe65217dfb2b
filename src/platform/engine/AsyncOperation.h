// A scene load running in the background. Progress climbs from 0 to 0.9 while the scene is
// built, over several frames; the new scene takes over at the end of a later frame, and then
// the operation is done.
#pragma once

namespace gb {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false, the load stops at 0.9 and the scene does not take over.
  bool allowSceneActivation = true;

 private:
  friend class SceneLoader;
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace gb
