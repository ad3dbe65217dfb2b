/*
 * Holds the player's vehicle and a recorder of its inputs in one static state. StartRecording and
 * StartPlaying only set the mode and a flag; the next Step, which has the vehicle at hand, saves
 * or restores the pose and then appends or overwrites that step's inputs. Replay depends on Step
 * being called once per physics step in both runs, since inputs are stored by order and carry no
 * time.
 */
#include "platform/vehicle/VehicleRegistry.h"

#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

struct VehicleRegistry::State {
  Ref<VehicleController> player;
  RecordMode mode = Off;
  std::vector<Inputs> inputs;
  size_t cursor = 0;
  bool haveStart = false;
  bool needsStart = false;  // the next step begins a recording or a replay
  Vector3 startPosition{};
  Quaternion startRotation{};
};

VehicleRegistry::State& VehicleRegistry::state() {
  static State s;
  return s;
}

VehicleController* VehicleRegistry::activePlayerVehicle() { return state().player.get(); }
void VehicleRegistry::SetActivePlayerVehicle(VehicleController* vehicle) {
  state().player = vehicle;
}
int VehicleRegistry::recordMode() { return state().mode; }
const char* VehicleRegistry::recordModeLabel() {
  switch (state().mode) {
    case Recording:
      return "Recording";
    case Playing:
      return "Playing";
    default:
      return "";
  }
}

void VehicleRegistry::StartRecording() {
  state().mode = Recording;
  state().inputs.clear();
  state().needsStart = true;
}

void VehicleRegistry::StartPlaying() {
  // Nothing recorded: nothing to play.
  if (!state().haveStart) return;
  state().mode = Playing;
  state().cursor = 0;
  state().needsStart = true;
}

// Inputs and start pose survive a stop, so the same recording can be played again from its
// beginning.
void VehicleRegistry::Stop() { state().mode = Off; }
const std::vector<VehicleRegistry::Inputs>& VehicleRegistry::recording() { return state().inputs; }
void VehicleRegistry::Reset() { state() = State{}; }

void VehicleRegistry::Step(VehicleController& vehicle, Inputs& inputs) {
  State& s = state();
  if (s.mode == Off) return;
  Transform& t = vehicle.transform();
  if (s.needsStart) {
    s.needsStart = false;
    if (s.mode == Recording) {
      s.startPosition = t.position();
      s.startRotation = t.rotation();
      s.haveStart = true;
    } else {
      // A replay starts from the recording's pose, at rest, as the recording did.
      t.setPosition(s.startPosition);
      t.setRotation(s.startRotation);
      if (Rigidbody* rb = vehicle.rigid()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
      }
    }
  }
  // With three recorded steps, three calls replace the inputs; the fourth finds the cursor at the
  // end, switches to Off and leaves the caller's inputs as they came.
  if (s.mode == Recording) {
    s.inputs.push_back(inputs);
  } else if (s.cursor < s.inputs.size()) {
    inputs = s.inputs[s.cursor++];
  } else {
    s.mode = Off;
  }
}

}  // namespace gb
