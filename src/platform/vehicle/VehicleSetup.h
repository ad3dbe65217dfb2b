// The set-up of one vehicle as data/vehicles.json describes it, the loader that checks every
// field, and the factory that builds a drivable vehicle object from it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace gb {

class GameObject;
class Scene;

struct VehicleSetup {
  std::string name;
  Vector3 size{1.9f, 1.7f, 4.7f};     ///< body box, m
  float mass = 2000;                  ///< kg
  Vector3 centerOfMass{0, 0.45f, 0};  ///< from the body's origin, which sits at axle height
  float wheelbase = 2.8f, track = 1.6f;
  float wheelRadius = 0.36f;
  float suspensionDistance = 0.2f, spring = 45000, damper = 4000;
  float rollInfluence = 0.15f;
  bool frontDrive = true, rearDrive = true;
  std::vector<float> torqueCurveRPM, torqueCurve;
  float minEngineRPM = 800, maxEngineRPM = 6500;
  std::vector<float> gearRatios;
  float reverseRatio = 3.3f, finalRatio = 3.4f;
  /// Automatic shift points, as shares of maxEngineRPM.
  float upshiftAt = 0.9f, downshiftAt = 0.45f;
  float brakeTorque = 3000;  ///< N·m per wheel
  float maxSpeed = 180;      ///< km/h
  float dragCoefficient = 0.38f, frontalArea = 2.8f;
  float fuelTankCapacity = 70;
  /// What is drawn: models in data/models/ (see tools/make-models) for the body and the wheels.
  std::string model, wheelModel;
};

/// Reads and checks every vehicle of the file. A missing or out-of-range field throws a
/// std::runtime_error naming the file, the vehicle and the field; nothing is half-loaded.
std::vector<VehicleSetup> LoadVehicleSetups(const std::filesystem::path& file);
/// The same from text already read; `file` names it in messages.
std::vector<VehicleSetup> ParseVehicleSetups(const std::string& text, const std::string& file);

/// A drivable vehicle: Rigidbody, body box, four WheelColliders and a VehicleController, with
/// its wheels on the ground at `position` (y is the ground height).
GameObject& BuildVehicle(Scene& scene, const VehicleSetup& spec, Vector3 position,
                         Quaternion rotation = {});

}  // namespace gb
