// The first race's two lessons, until "RacingTutorial" is stored: before the countdown a panel
// points at the gas pedal (rev the engine for the launch) with the race frozen until it is
// tapped; in the race, the first time the engine sits in the shift window, time stops and a
// panel points at the gear button until the player shifts.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class RacingModeTutorial : public Component {
 public:
  static inline Ref<RacingModeTutorial> Instance;

  /// 0 the gas step, 1 the gear step.
  std::vector<Ref<GameObject>> tutorialPanels;
  Ref<GameObject> gasBtn;
  Ref<GameObject> gearBtn;
  Ref<GameObject> countDown;

  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override;

  void PlayTutorial();
  void PlayRace();
  void GearTutorial();
  void EnableRace();

  static void Bind(ClassBinder<RacingModeTutorial>& b) {
    b.field("tutorialPanels", &RacingModeTutorial::tutorialPanels);
    b.field("gasBtn", &RacingModeTutorial::gasBtn);
    b.field("gearBtn", &RacingModeTutorial::gearBtn);
    b.field("countDown", &RacingModeTutorial::countDown);
    b.staticField("Instance", &RacingModeTutorial::Instance);
    b.op("PlayTutorial", &RacingModeTutorial::PlayTutorial);
    b.op("PlayRace", &RacingModeTutorial::PlayRace);
    b.op("GearTutorial", &RacingModeTutorial::GearTutorial);
    b.op("EnableRace", &RacingModeTutorial::EnableRace);
  }

 private:
  bool Taught() const;
  void ShowPanel(size_t slot, bool shown);
};

}  // namespace gb
