/*
 * Enters the parking component classes in the game's registry, each under a text name, and ties
 * the parking mode to the GameManager that controls it.
 */
#include "parking/ParkingComponents.h"

#include "core/GameRegistry.h"
#include "core/PrefKeys.h"
#include "parking/CompleteStatus.h"
#include "parking/CourseDressing.h"
#include "parking/DownPosition.h"
#include "parking/FailedStatus.h"
#include "parking/GameManager.h"
#include "parking/GearLeverKeys.h"
#include "parking/Lift.h"
#include "parking/MirrorView.h"
#include "parking/ParkingCourse.h"
#include "parking/PropAnimator.h"
#include "parking/StopBarrier.h"
#include "parking/TransparentContainer.h"
#include "parking/Trigger.h"
#include "parking/Tutorial.h"
#include "parking/UpPosition.h"
#include "platform/engine/Engine.h"

namespace gb {
void RegisterParkingComponents(GameRegistry& game) {
  game.classes.Add<GameManager>("GameManager");
  game.classes.Add<FailedStatus>("FailedStatus");
  game.classes.Add<hitWarningLookAt>("hitWarningLookAt");
  game.classes.Add<CompleteStatus>("CompleteStatus");
  game.classes.Add<StopBarrier>("StopBarrier");
  // Course building looks this class up by the text "Lift" to bind ActiveVehicle to the ride's
  // end, so both spellings must agree.
  game.classes.Add<Lift>("Lift");
  game.classes.Add<UpPosition>("UpPosition");
  game.classes.Add<DownPosition>("DownPosition");
  game.classes.Add<TransparentContainer>("TransparentContainer");
  game.classes.Add<Trigger>("Trigger");
  game.classes.Add<Tutorial>("Tutorial");
  game.classes.Add<PropAnimator>("PropAnimator");
  game.classes.Add<MirrorView>("MirrorView");
  game.classes.Add<CourseDressing>("CourseDressing");
  game.classes.Add<GearLeverKeys>("GearLeverKeys");
  // The lambda fetches the instance on each call rather than storing a pointer at registration, so
  // it follows the current GameManager and can return null.
  game.modes.Add(keys::kModeParking, []() -> ModeController* { return GameManager::Instance(); });
}

}  // namespace gb
