// The recorded solution of a course (parking or offroad), driven: follows the course's waypoint
// path at its target speeds with a small steering and speed controller that sets the vehicle's
// inputs, changing between drive and reverse at standstill where the path asks. Tests and the
// scenario command "drive solution" put it on the driven vehicle.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace gb {

class VehicleController;

/// One point of a recorded solution: where to drive, how fast, which way, how long to stand.
struct SolutionPoint {
  Vector3 position{};
  float speed = 10;      ///< km/h to hold on the way to this point
  bool reverse = false;  ///< driven backwards
  float wait = 0;        ///< seconds to stand at this point before going on
};

class CourseSolution : public Component {
 public:
  /// Points ahead of the vehicle closer than this count as reached (m).
  static constexpr float kReachDistance = 1.6f;

  std::vector<SolutionPoint> path;
  /// The point being driven to (runtime); path.size() once the path is done.
  int target = 0;
  bool finished = false;

  void Start() override;
  void FixedUpdate() override;

  static void Bind(ClassBinder<CourseSolution>& b) {
    b.field("target", &CourseSolution::target);
    b.field("finished", &CourseSolution::finished);
  }

 private:
  void Stop(VehicleController& car);
  bool Reached(const SolutionPoint& point, VehicleController& car) const;
  float waited_ = 0;
};

}  // namespace gb
