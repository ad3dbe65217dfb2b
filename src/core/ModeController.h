// What the rest of the game may ask of a mode's controller (the parking and offroad level
// controllers, the race's), whichever mode runs: the vehicles' freeze rule, the finish and fail
// zones, the driving camera's dashboard switch and the scene dressing ask this, never a mode's
// class.
#pragma once

#include <optional>
#include <vector>

#include "core/CourseSolution.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiTypes.h"
#include "platform/vehicle/ShiftWindow.h"

namespace gb {

class MeshRenderer;
class VehicleController;

/// The ground every course of a level scene shares and its tint per level group.
struct LevelGround {
  MeshRenderer* renderer = nullptr;
  const std::vector<Color>* groupTints = nullptr;
};

class ModeController {
 public:
  /// Paused, or the level or race is over: the controller's isPause.
  virtual bool Paused() const = 0;
  /// The level being played (1-based; 0 before the scene has read it) and how many there are.
  virtual int Level() const = 0;
  virtual int LevelCount() const = 0;
  /// The vehicle the player drives, or null.
  virtual GameObject* DrivenVehicle() const = 0;
  /// The finish zone was reached: the level ends completed (once; later calls do nothing).
  virtual void Complete() = 0;
  /// A fail zone was entered: the level ends failed (once; later calls do nothing).
  virtual void Fail() = 0;
  /// The driving camera entered (true) or left (false) its hood view.
  virtual void ShowDashboard(bool active) = 0;
  /// The player's vehicle shifted up, once the new gear is engaged; a race judges the shift.
  virtual void GearShifted(VehicleController&) {}
  /// A race's perfect-shift window of window index `index`; other modes have none.
  virtual std::optional<ShiftWindow> ShiftWindowAt(int) const { return std::nullopt; }
  /// The dashboard saw the engine in the shift window in gear for the first time.
  virtual void ShiftWindowReached() {}
  /// The recorded solution of the level being played, for "drive solution"; empty for a mode
  /// without courses. A course file that cannot be read throws std::runtime_error.
  virtual std::vector<SolutionPoint> RecordedSolution() const { return {}; }
  /// The scene's shared ground, for the level looks; a mode without one gives none.
  virtual LevelGround Ground() const { return {}; }

 protected:
  ~ModeController() = default;
};

}  // namespace gb
