// Drives every vehicle of data/vehicles.json headless on a flat test road and measures what a
// road test would: 0–100 km/h, the quarter mile, top speed and the stop from 100 km/h, printed
// beside the figures of the real SUV class each one stands for.
#pragma once

#include <filesystem>
#include <string>

#include "platform/vehicle/VehicleSetup.h"

namespace gb {

struct VehicleFigures {
  double zeroTo100 = 0;    ///< s, or the run's limit when never reached
  double quarterMile = 0;  ///< s for 402.3 m from standstill
  double trapSpeed = 0;    ///< km/h at the end of the quarter mile
  double topSpeed = 0;     ///< km/h, where the speed stops rising
  double brake100 = 0;     ///< m to stop from 100 km/h with the brake fully held
};

/// On a slope of one surface, from rest.
struct SlopeFigures {
  double heldDrift = 0;   ///< m the vehicle creeps in 10 s with the brake held (after settling)
  double climbTime = 0;   ///< s to the first 30 m up the slope at full throttle, or 20 when never
  double climbSpeed = 0;  ///< km/h there
};

/// Runs the tests on one vehicle in an engine of its own; no other engine may be running.
VehicleFigures MeasureVehicle(const VehicleSetup& spec);
/// Parks the vehicle facing up a slope of `grade` (rise over run) on ground of tyre grip `grip`,
/// holds it on the brake, then drives it up from rest.
SlopeFigures MeasureOnSlope(const VehicleSetup& spec, float grade, float grip);
/// The table of all vehicles of `file` beside their class targets.
std::string VehicleReport(const std::filesystem::path& file = "data/vehicles.json");
/// The slope table: every vehicle on a 30 % slope of dirt (grip 0.75).
std::string SlopeReport(const std::filesystem::path& file = "data/vehicles.json");

}  // namespace gb
