// Which vehicle the player drives, and the record-and-replay of the player's inputs: recording
// keeps the inputs of every physics step from the pose where it started; playing puts the
// vehicle back on that pose and feeds the same inputs again, step for step.
#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace gb {

class VehicleController;

class VehicleRegistry {
 public:
  enum RecordMode { Off = 0, Playing = 1, Recording = 2 };
  struct Inputs {
    float gas = 0, brake = 0, steer = 0, handbrake = 0;
  };

  static VehicleController* activePlayerVehicle();
  static void SetActivePlayerVehicle(VehicleController* vehicle);
  static int recordMode();
  /// "Recording", "Playing" or "" for the dashboard.
  static const char* recordModeLabel();

  static void StartRecording();
  static void StartPlaying();
  static void Stop();
  static const std::vector<Inputs>& recording();

  /// Called by the player's vehicle every step: records its inputs, or replaces them while
  /// playing (back to Off at the end of the recording).
  static void Step(VehicleController& vehicle, Inputs& inputs);
  static void Reset();

 private:
  struct State;
  static State& state();
};

}  // namespace gb
