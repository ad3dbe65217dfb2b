// An obstacle of a parking course: every contact costs one of the three hits the course forgives,
// shows a warning sign above the obstacle and flashes the crash image. The shared counter also
// gives the star rating when the level completes.
#pragma once

#include "core/SceneInstance.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collision.h"

namespace gb {

class FailedStatus : public Component {
 public:
  static constexpr int kHitsForgiven = 3;
  static constexpr double kWarningSeconds = 3.0;

  static inline Ref<FailedStatus> LocalInstance;
  static FailedStatus* Instance() { return FindSceneInstance(LocalInstance); }
  /// Remaining hits, shared by every obstacle of the scene.
  static inline int i = kHitsForgiven;

  float HitWarningYPos = 3;

  void Start() override;
  void OnCollisionEnter(Collision& collision) override;

  void Stars();
  Routine Stars3();
  Routine Stars2();
  Routine Stars1();
  Routine SHowHitSignHurdle();

  static void Bind(ClassBinder<FailedStatus>& b) {
    b.staticField("i", &FailedStatus::i);
    b.field("HitWarningYPos", &FailedStatus::HitWarningYPos);
    b.op("Stars", &FailedStatus::Stars);
    b.op("Stars3", &FailedStatus::Stars3);
    b.op("Stars2", &FailedStatus::Stars2);
    b.op("Stars1", &FailedStatus::Stars1);
    b.op("SHowHitSignHurdle", &FailedStatus::SHowHitSignHurdle);
  }

 private:
  /// Shows star `index` of the result panel, with its voice cue.
  static void ShowStar(int index);

  // The last hit: a knocked cone bumps along the bumper that pushes it, and that is one hit.
  const Rigidbody* lastHitBody_ = nullptr;
  double lastHitTime_ = 0;
};

/// Keeps a warning sign turned towards the driving camera.
class hitWarningLookAt : public Component {
 public:
  void Update() override;
  static void Bind(ClassBinder<hitWarningLookAt>&) {}
};

}  // namespace gb
