// A driven vehicle: engine (torque curve, idle, redline and limiter), gearbox with a shifting
// delay, speed cap, fuel, steering and brakes, turned into torques on its WheelColliders every
// physics step. The game decides through installed hooks when the vehicle stands frozen and how
// a race judges an upshift; the package itself knows nothing of the game's modes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {

enum class IndicatorState { Off, Left, Right, All };
template <>
struct EnumNames<IndicatorState> {
  static constexpr std::array names{"Off", "Left", "Right", "All"};
};

class VehicleController : public Component {
 public:
  // Set-up (from data/vehicles.json or scene data).
  std::vector<Ref<WheelCollider>> wheels;
  std::vector<float> torqueCurveRPM{1000, 4000, 6500};  ///< rising rpm points
  std::vector<float> torqueCurve{0.7f, 1.0f, 0.8f};     ///< torque at those points, any unit
  float engineTorque = 300;    ///< peak engine torque, N·m; the curve is scaled to it
  float minEngineRPM = 800;    ///< idle
  float maxEngineRPM = 6500;   ///< redline, where the limiter cuts
  float engineInertia = 0.2f;  ///< kg·m², how fast a declutched engine revs
  std::vector<float> gearRatios{4.0f, 2.4f, 1.5f, 1.1f, 0.85f, 0.67f};
  float reverseRatio = 3.3f;
  float finalRatio = 3.4f;
  float driveEfficiency = 0.88f;
  float gearShiftingDelay = 0.25f;  ///< s of cut drive per shift
  /// The automatic gearbox shifts up above this share of maxEngineRPM (with gas) and down below
  /// the other.
  float upshiftAt = 0.9f, downshiftAt = 0.45f;
  bool semiAutomaticGear = false;  ///< this vehicle changes forward gears by itself
  float maxSpeed = 180;            ///< km/h
  float brakeTorque = 2500;        ///< N·m per wheel at full brake
  float maxSteerAngle = 35;        ///< degrees at standstill
  float highSpeedSteerAngle = 10;  ///< degrees at 120 km/h and above
  float dragCoefficient = 0.38f;
  float frontalArea = 2.8f;            ///< m²
  float fuelTankCapacity = 70;         ///< litres
  float fuelTank = 70;                 ///< litres left
  float fuelConsumptionRate = 0.004f;  ///< litres per second at full throttle and redline
  bool useFuelConsumption = true;

  // Control.
  bool canControl = true;           ///< false: the player's input is ignored
  bool externalController = false;  ///< an AI driver or a test sets the inputs itself
  float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0;

  // State (read by the game; some set by it).
  float engineRPM = 0;     ///< what the dashboard shows
  float rawEngineRPM = 0;  ///< the engine's own speed; a race sets it after a judged shift
  float engineHeat = 20;   ///< °C
  int currentGear = 0;     ///< index into gearRatios
  int totalGears = 0;
  bool changingGear = false;
  bool neutralGear = false;
  int direction = 1;  ///< 1 forward, −1 reverse
  float speed = 0;    ///< km/h
  bool ABS = true, ESP = true, park = false, headLightsOn = false;
  IndicatorState indicatorsOn = IndicatorState::Off;
  float steerAngle = 0;  ///< degrees applied this step

  /// The player's driven vehicle as the game says (PlatformHooks::drivenVehicle), or null.
  static VehicleController* current();

  Rigidbody* rigid() const { return rigid_; }

  // Operations.
  void GearShiftUp();
  void GearShiftDown();
  /// Starts a change to gear `gear` (−1 reverse); it takes effect after gearShiftingDelay.
  void ShiftTo(int gear);
  void PerfectShift();
  void Late_EarlyShift();
  void StartEngine() { engineRunning_ = true; }
  void KillEngine() { engineRunning_ = false; }
  bool engineRunning() const { return engineRunning_; }
  /// Engine torque (N·m) at an engine speed, from the curve scaled to engineTorque.
  float TorqueAt(float rpm) const;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  static void Bind(ClassBinder<VehicleController>& b);

 private:
  void ReadPlayerInput();
  void UpdateGearbox(float dt);
  void UpdateEngine(float dt);
  void Substep(double h);
  void HoldStill(double h, Vector3 gravity);

  Rigidbody* rigid_ = nullptr;
  int hook_ = 0;
  bool engineRunning_ = true;
  bool limiterCut_ = false;
  bool resync_ = false;  // a gear went in this step
  float shiftTimer_ = 0;
  int shiftTarget_ = 0;
  float wheelDriveTorque_ = 0;  // total at the wheels, this step
};

}  // namespace gb
