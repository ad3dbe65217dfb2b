/*
 * Runs vehicles on a simulated test road and turns the results into Markdown tables. Each
 * measurement resets the shared settings and registry, builds a fresh road and vehicle, sets the
 * controller's inputs directly and advances the engine in fixed steps while reading position and
 * velocity. The report functions load the setups, measure them one after another and print one row
 * per vehicle.
 */
#include "platform/vehicle/VehicleReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/vehicle/TestRoad.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace gb {

namespace {

// Seconds per physics step; the step counts below rest on it, so 50 steps are 1 s and 500 are 10
// s.
constexpr double kStep = 0.02;
constexpr double kQuarterMile = 402.336;  // m

// Kept as text because the figures are printed as they stand and never compared with the measured
// ones.
struct Target {
  const char* label;
  const char* zeroTo100;
  const char* quarter;
  const char* top;
};

/// The real SUV class each vehicle stands for (docs/vehicles.md gives the sources).
const std::map<std::string, Target>& Targets() {
  static const std::map<std::string, Target> targets{
      {"Scout", {"compact", "8.6", "16.5 @ 137", "185 est."}},
      {"Ranger", {"mid-size", "7.9", "15.9 est.", "200 est."}},
      {"Voyager", {"full-size", "8.7", "16.3 est. @ 138", "180 est."}},
      {"Trailhawk", {"offroader", "8.2 est.", "16.0 est.", "175 est."}},
      {"Striker", {"sporty", "5.2", "13.5", "257"}},
      {"Mammoth", {"heavy", "11.4", "18.0 @ 125", "165 est."}},
  };
  return targets;
}

}  // namespace

VehicleFigures MeasureVehicle(const VehicleSetup& spec) {
  VehicleSettings::Reset();
  VehicleRegistry::Reset();
  VehicleFigures out;
  {
    TestRoad road;
    GameObject& vehicle = BuildVehicle(road.engine().activeScene(), spec, {0, 0, 0});
    auto* car = vehicle.GetComponent<VehicleController>();
    // Hands gas and brake to this function, so the values set below are not taken from the
    // player's input.
    car->externalController = true;
    car->brakeInput = 1;
    // One second on the brake lets the vehicle settle on its springs before the clock starts.
    for (int i = 0; i < 50; ++i) road.Step(kStep);
    car->brakeInput = 0;
    car->gasInput = 1;
    Vector3 start = vehicle.transform().position();
    double t = 0, best = 0, bestAt = 0;
    // 120 doubles as the mark for not reached yet: the first step that meets the condition
    // overwrites it, and later steps then leave it alone.
    out.zeroTo100 = out.quarterMile = 120;
    while (t < 120) {
      road.Step(kStep);
      t += kStep;
      float kmh = car->rigid()->velocity().magnitude() * kKmhPerMetrePerSecond;
      if (kmh >= 100 && out.zeroTo100 >= 120) out.zeroTo100 = t;
      if (out.quarterMile >= 120 &&
          (vehicle.transform().position() - start).magnitude() >= kQuarterMile) {
        out.quarterMile = t;
        out.trapSpeed = kmh;
      }
      // A gain counts only above 0.2 km/h, so small ripples at full speed don't keep the run
      // alive. The reported top speed can therefore lie up to 0.2 km/h under the highest value
      // seen.
      if (kmh > best + 0.2) {
        best = kmh;
        bestAt = t;
      }
      // The quarter mile must be done as well, or a pause in acceleration could end the run before
      // its time is taken.
      if (t - bestAt > 5 && out.quarterMile < 120) break;  // flat out: it gains no more
    }
    out.topSpeed = best;
    // The stop from 100 km/h, from a standing start at that speed.
    car->gasInput = 0;
    car->brakeInput = 1;
    // At most 20 s to come to rest from top speed, then half a second for the body to stop
    // rocking.
    for (int i = 0; i < 1000 && car->rigid()->velocity().magnitude() > 0.01f; ++i) road.Step(kStep);
    for (int i = 0; i < 25; ++i) road.Step(kStep);
    // The speed is given at once, about 27.8 m/s along the vehicle's nose, with the brake already
    // fully held, so the distance holds no run-up and no pedal travel.
    car->rigid()->setVelocity(vehicle.transform().forward() * (100 / kKmhPerMetrePerSecond));
    Vector3 from = vehicle.transform().position();
    road.Step(kStep);
    for (int i = 0; i < 1000 && car->rigid()->velocity().magnitude() > 0.01f; ++i) road.Step(kStep);
    out.brake100 = (vehicle.transform().position() - from).magnitude();
  }
  return out;
}

namespace {

/// A plane rising `grade` metres per metre along z from z = 0, 40 m wide and 200 m long.
void LaySlope(TestRoad& road, float grade, float grip) {
  GameObject& slope = road.engine().activeScene().CreateObject("Slope");
  slope.transform().setPosition({-20, 0, 0});
  auto& t = slope.AddComponent<TerrainCollider>();
  t.samplesX = 2;
  t.samplesZ = 101;
  t.size = {40, 1, 200};
  t.friction = grip;
  // 101 rows over 200 m lie 2 m apart, hence the factor 2; at a grade of 0.3, row 10 stands at z =
  // 20 m with height 6. The x index runs fastest within each row.
  for (int j = 0; j < t.samplesZ; ++j)
    for (int i = 0; i < t.samplesX; ++i) t.heights.push_back(grade * 2.0f * static_cast<float>(j));
}

/// The vehicle facing up the slope at `along` metres from its foot, braked.
VehicleController& ParkOnSlope(TestRoad& road, const VehicleSetup& spec, float grade, float along) {
  // Converts the slope angle to degrees; negative pitch lifts the nose. A grade of 0.3 gives about
  // -16.7 degrees.
  float pitch = -std::atan(grade) * 57.29578f;
  GameObject& vehicle = BuildVehicle(road.engine().activeScene(), spec, {0, grade * along, along},
                                     Quaternion::Euler(pitch, 0, 0));
  auto* car = vehicle.GetComponent<VehicleController>();
  car->externalController = true;
  car->brakeInput = 1;
  return *car;
}

}  // namespace

// Two separate runs, so the creep of the braked vehicle cannot shift the start of the climb.
SlopeFigures MeasureOnSlope(const VehicleSetup& spec, float grade, float grip) {
  VehicleSettings::Reset();
  VehicleRegistry::Reset();
  SlopeFigures out;
  {
    TestRoad road;
    LaySlope(road, grade, grip);
    VehicleController& car = ParkOnSlope(road, spec, grade, 20);
    for (int i = 0; i < 100; ++i) road.Step(kStep);  // settles on its springs
    Vector3 held = car.transform().position();
    for (int i = 0; i < 500; ++i) road.Step(kStep);
    out.heldDrift = (car.transform().position() - held).magnitude();
  }
  // The first road has left its scope by now, so its engine is gone before the second one is
  // created.
  VehicleSettings::Reset();
  VehicleRegistry::Reset();
  {
    TestRoad road;
    LaySlope(road, grade, grip);
    VehicleController& car = ParkOnSlope(road, spec, grade, 20);
    for (int i = 0; i < 50; ++i) road.Step(kStep);
    Vector3 start = car.transform().position();
    car.brakeInput = 0;
    car.gasInput = 1;
    // Stays at 20, with climbSpeed at 0, when the vehicle never gets 30 m up.
    out.climbTime = 20;
    for (double t = 0; t < 20; t += kStep) {
      road.Step(kStep);
      // Stretches the gain along z to distance along the surface: at a grade of 0.3 the factor is
      // about 1.044, so 30 m of slope is reached after some 28.7 m of z.
      double gained = (car.transform().position().z - start.z) * std::sqrt(1 + grade * grade);
      if (gained >= 30) {
        // t is the time at the start of the step just run, so one step is added.
        out.climbTime = t + kStep;
        out.climbSpeed = car.rigid()->velocity().magnitude() * 3.6;
        break;
      }
    }
  }
  return out;
}

std::string SlopeReport(const std::filesystem::path& file) {
  std::string table =
      "| Vehicle | drift in 10 s braked (cm) | target | 30 m up from rest (s) | speed there (km/h) "
      "|\n"
      "|---|---|---|---|---|\n";
  for (const VehicleSetup& spec : LoadVehicleSetups(file)) {
    SlopeFigures f = MeasureOnSlope(spec, 0.3f, 0.75f);
    char row[200];
    std::snprintf(row, sizeof row, "| %s | %.2f | < 5 | %.1f | %.0f |\n", spec.name.c_str(),
                  f.heldDrift * 100, f.climbTime, f.climbSpeed);
    table += row;
  }
  return table;
}

std::string VehicleReport(const std::filesystem::path& file) {
  std::vector<VehicleSetup> specs = LoadVehicleSetups(file);
  std::string table =
      "| Vehicle | Class | 0–100 km/h (s) | target | ¼ mile (s @ km/h) | target | top speed (km/h) "
      "| target | 100–0 "
      "km/h (m) | target |\n|---|---|---|---|---|---|---|---|---|---|\n";
  for (const VehicleSetup& spec : specs) {
    VehicleFigures f = MeasureVehicle(spec);
    auto found = Targets().find(spec.name);
    // A vehicle without an entry is still measured; its class and targets show as dashes.
    Target target = found != Targets().end() ? found->second : Target{"–", "–", "–", "–"};
    char row[400];
    std::snprintf(row, sizeof row,
                  "| %s | %s | %.1f | %s | %.1f @ %.0f | %s | %.0f | %s | %.1f | 35–45 |\n",
                  spec.name.c_str(), target.label, f.zeroTo100, target.zeroTo100, f.quarterMile,
                  f.trapSpeed, target.quarter, f.topSpeed, target.top, f.brake100);
    table += row;
  }
  return table;
}

}  // namespace gb
