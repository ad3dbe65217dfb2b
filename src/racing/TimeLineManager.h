// The race intro: while its timeline plays, animators roll both vehicles into place with their
// wheels turning and the intro camera moves; at its end the driving camera and the driving UI
// take over and the countdown (or, on the first race, the tutorial) follows.
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleCamera.h"

namespace gb {

class TimeLineManager : public Component {
 public:
  static constexpr int kIntroEndCue = 5;
  static inline Ref<TimeLineManager> Instance;

  Ref<GameObject> DriveCanvas;
  Ref<GameObject> timeLine;
  Ref<GameObject> countDown;
  /// Animators of the vehicles (when the scene lists none, those of the race's two vehicles are
  /// taken at the intro's end) and of wheels the scene animates itself (the race's vehicles turn
  /// their wheels by their own wheel pose).
  std::vector<Ref<Animator>> vehicles;
  std::vector<Ref<Animator>> Tyres;
  Ref<VehicleCamera> driveCam;

  void Start() override;
  void OnDestroy() override;
  void EndTimeLine();
  void DisableTyreAnimation();

  static void Bind(ClassBinder<TimeLineManager>& b) {
    b.field("DriveCanvas", &TimeLineManager::DriveCanvas);
    b.field("timeLine", &TimeLineManager::timeLine);
    b.field("countDown", &TimeLineManager::countDown);
    b.field("vehicles", &TimeLineManager::vehicles);
    b.field("Tyres", &TimeLineManager::Tyres);
    b.field("driveCam", &TimeLineManager::driveCam);
    b.staticField("Instance", &TimeLineManager::Instance);
    b.op("EndTimeLine", &TimeLineManager::EndTimeLine);
    b.op("DisableTyreAnimation", &TimeLineManager::DisableTyreAnimation);
  }

 private:
  void CollectAnimators();
};

}  // namespace gb
