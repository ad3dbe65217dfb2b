/*
 * Connects vehicle code to the mode table through two static hooks. They look the table up at each
 * call, so installing them needs no engine yet.
 */
#include "core/ModeHooks.h"

#include "core/ModeControllers.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {
namespace {

const ModeControllers* Modes() {
  return Engine::HasCurrent() ? Engine::Current().services().Find<ModeControllers>() : nullptr;
}

}  // namespace

void InstallModeHooks() {
  VehicleController::freezeHook = [](const VehicleController&) {
    const ModeControllers* modes = Modes();
    // No table means no freeze, unlike a table whose controllers are all absent.
    return modes && modes->AllAbsentOrPaused();
  };
  VehicleCamera::dashboardHook = [](bool active) {
    if (const ModeControllers* modes = Modes())
      if (ModeController* mode = modes->Running()) mode->ShowDashboard(active);
  };
}

}  // namespace gb
