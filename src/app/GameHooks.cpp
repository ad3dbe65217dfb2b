/*
 * Builds the callbacks through which the platform asks the game about its modes. Lambdas that need
 * the modes hold the controllers by reference and query them when called, so hooks made once keep
 * following mode changes. While no mode runs, the notifying hooks do nothing and the asking ones
 * answer null or empty.
 */
#include "app/GameHooks.h"

#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "services/VoiceDialogs.h"

namespace gb {

PlatformHooks GameHooks(const ModeControllers& modes) {
  PlatformHooks hooks;
  hooks.freezeVehicle = [&modes](const VehicleController&) { return modes.AllAbsentOrPaused(); };
  hooks.gearShiftedUp = [&modes](VehicleController& vehicle) {
    if (ModeController* mode = modes.Running()) mode->GearShifted(vehicle);
  };
  hooks.dashboardView = [&modes](bool active) {
    if (ModeController* mode = modes.Running()) mode->ShowDashboard(active);
  };
  hooks.voiceCue = [](int cue) {
    if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayVoiceDialog(cue);
  };
  // Null comes back at any gap in the chain: no running mode, no driven object, or an object
  // without the component.
  hooks.drivenVehicle = [&modes]() -> VehicleController* {
    ModeController* mode = modes.Running();
    GameObject* vehicle = mode ? mode->DrivenVehicle() : nullptr;
    return vehicle ? vehicle->GetComponent<VehicleController>() : nullptr;
  };
  hooks.shiftWindow = [&modes](int index) -> std::optional<ShiftWindow> {
    ModeController* mode = modes.Running();
    return mode ? mode->ShiftWindowAt(index) : std::nullopt;
  };
  hooks.shiftWindowReached = [&modes]() {
    if (ModeController* mode = modes.Running()) mode->ShiftWindowReached();
  };
  return hooks;
}

}  // namespace gb
