/*
 * Simulates a vehicle's drivetrain at two rates. Each fixed update takes the inputs, advances the
 * gearbox and then the engine, and leaves motor torque, brake torque and steering angle on the
 * wheels; the substep hook lets the wheels act on the body with those values. The wheels' own rpm
 * feeds back into the engine, which closes the loop. The gearbox has to run before the engine,
 * because a finished shift sets `resync_` for the engine to use up. Reverse is `direction` −1 with
 * `currentGear` 0, so neither field tells the gear alone.
 */
#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/PlatformHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/SetControlScheme.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace gb {

namespace {
// One rad/s is 60 / 2π, about 9.55 rpm.
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * std::numbers::pi_v<float>);
constexpr float kAirDensity = 1.225f;  // kg/m³
/// How long a re-engaged clutch takes to bring the engine to the wheels' speed (s).
constexpr float kClutchTime = 0.1f;
/// Below this road speed (m/s) a braked vehicle counts as standing and is held where it is.
constexpr float kHoldSpeed = 0.3f;
/// The limiter lets the engine fall this far below the redline before it gives fuel again.
constexpr float kLimiterHysteresis = 150;
}  // namespace

void VehicleController::Bind(ClassBinder<VehicleController>& b) {
  b.field("wheels", &VehicleController::wheels);
  b.field("torqueCurveRPM", &VehicleController::torqueCurveRPM);
  b.field("torqueCurve", &VehicleController::torqueCurve);
  b.field("engineTorque", &VehicleController::engineTorque);
  b.field("minEngineRPM", &VehicleController::minEngineRPM);
  b.field("maxEngineRPM", &VehicleController::maxEngineRPM);
  b.field("engineInertia", &VehicleController::engineInertia);
  b.field("gearRatios", &VehicleController::gearRatios);
  b.field("reverseRatio", &VehicleController::reverseRatio);
  b.field("finalRatio", &VehicleController::finalRatio);
  b.field("driveEfficiency", &VehicleController::driveEfficiency);
  b.field("gearShiftingDelay", &VehicleController::gearShiftingDelay);
  b.field("semiAutomaticGear", &VehicleController::semiAutomaticGear);
  b.field("maxSpeed", &VehicleController::maxSpeed);
  b.field("brakeTorque", &VehicleController::brakeTorque);
  b.field("maxSteerAngle", &VehicleController::maxSteerAngle);
  b.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
  b.field("dragCoefficient", &VehicleController::dragCoefficient);
  b.field("frontalArea", &VehicleController::frontalArea);
  b.field("fuelTankCapacity", &VehicleController::fuelTankCapacity);
  b.field("fuelTank", &VehicleController::fuelTank);
  b.field("fuelConsumptionRate", &VehicleController::fuelConsumptionRate);
  b.field("useFuelConsumption", &VehicleController::useFuelConsumption);
  b.field("canControl", &VehicleController::canControl);
  b.field("externalController", &VehicleController::externalController);
  b.field("gasInput", &VehicleController::gasInput);
  b.field("brakeInput", &VehicleController::brakeInput);
  b.field("steerInput", &VehicleController::steerInput);
  b.field("handbrakeInput", &VehicleController::handbrakeInput);
  b.field("engineRPM", &VehicleController::engineRPM);
  b.field("rawEngineRPM", &VehicleController::rawEngineRPM);
  b.field("engineHeat", &VehicleController::engineHeat);
  b.field("currentGear", &VehicleController::currentGear);
  b.field("upshiftAt", &VehicleController::upshiftAt);
  b.field("downshiftAt", &VehicleController::downshiftAt);
  b.field("totalGears", &VehicleController::totalGears);
  b.field("changingGear", &VehicleController::changingGear);
  b.field("neutralGear", &VehicleController::neutralGear);
  b.field("direction", &VehicleController::direction);
  b.field("speed", &VehicleController::speed);
  b.field("ABS", &VehicleController::ABS);
  b.field("ESP", &VehicleController::ESP);
  b.field("park", &VehicleController::park);
  b.field("headLightsOn", &VehicleController::headLightsOn);
  b.field("indicatorsOn", &VehicleController::indicatorsOn);
  b.op("GearShiftUp", &VehicleController::GearShiftUp);
  b.op("GearShiftDown", &VehicleController::GearShiftDown);
  b.op("ShiftTo", &VehicleController::ShiftTo);
  b.op("PerfectShift", &VehicleController::PerfectShift);
  b.op("Late_EarlyShift", &VehicleController::Late_EarlyShift);
  b.op("StartEngine", &VehicleController::StartEngine);
  b.op("KillEngine", &VehicleController::KillEngine);
}

// Finds the body that the fixed update and the substeps work on; both return early without it. The
// engine starts out at idle speed.
void VehicleController::Awake() {
  rigid_ = gameObject().GetComponent<Rigidbody>();
  assert(rigid_ && "A VehicleController needs a Rigidbody on the same object.");
  totalGears = static_cast<int>(gearRatios.size());
  rawEngineRPM = engineRPM = minEngineRPM;
}

// The latest enabled vehicle without an external controller becomes the player's. The hook is
// added once and outlives a disable, which is why Substep checks that the component is enabled; if
// no physics world is found, `hook_` stays 0 and the next enable tries again.
void VehicleController::OnEnable() {
  if (!externalController) VehicleRegistry::SetActivePlayerVehicle(this);
  if (hook_ == 0)
    if (PhysicsWorld* world = PhysicsWorld::Find(engine()))
      hook_ = world->AddSubstepHook([this](double h) { Substep(h); });
}

// The hook captures `this`, so it has to go before the object does. The registry is cleared only
// while it still points here, so a vehicle that has since taken over stays active.
void VehicleController::OnDestroy() {
  if (hook_ != 0)
    if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->RemoveSubstepHook(hook_);
  hook_ = 0;
  if (VehicleRegistry::activePlayerVehicle() == this)
    VehicleRegistry::SetActivePlayerVehicle(nullptr);
}

// The curve gives only the shape: it is divided by its own peak and scaled to `engineTorque`. With
// points 1000 rpm → 100 and 3000 rpm → 200 and an `engineTorque` of 400, 2000 rpm gives 150 / 200
// × 400 = 300. Beyond either end the end value holds. The rpm points must ascend; a missing curve
// or one of unequal lengths gives a flat `engineTorque`.
float VehicleController::TorqueAt(float rpm) const {
  if (torqueCurveRPM.empty() || torqueCurve.size() != torqueCurveRPM.size()) return engineTorque;
  float peak = *std::max_element(torqueCurve.begin(), torqueCurve.end());
  if (peak <= 0) return 0;
  float value;
  if (rpm <= torqueCurveRPM.front()) {
    value = torqueCurve.front();
  } else if (rpm >= torqueCurveRPM.back()) {
    value = torqueCurve.back();
  } else {
    // The branches above leave an rpm strictly between the first and last points, so the search
    // stops inside the table and `i - 1` is valid.
    size_t i = 1;
    while (torqueCurveRPM[i] < rpm) ++i;
    float t = (rpm - torqueCurveRPM[i - 1]) / (torqueCurveRPM[i] - torqueCurveRPM[i - 1]);
    value = torqueCurve[i - 1] + (torqueCurve[i] - torqueCurve[i - 1]) * t;
  }
  return value / peak * engineTorque;
}

// Records the wanted gear, −1 for reverse, and starts the delay; UpdateGearbox makes the change. A
// call during a shift replaces the target and restarts the delay.
void VehicleController::ShiftTo(int gear) {
  totalGears = static_cast<int>(gearRatios.size());
  if (totalGears == 0) return;
  shiftTarget_ = std::clamp(gear, -1, totalGears - 1);
  changingGear = true;
  shiftTimer_ = gearShiftingDelay;
  // With no delay the shift completes within this call.
  if (shiftTimer_ <= 0) UpdateGearbox(0);
}

VehicleController* VehicleController::current() {
  const PlatformHooks* hooks = PlatformHooks::Current();
  return hooks && hooks->drivenVehicle ? hooks->drivenVehicle() : nullptr;
}

// From reverse this goes to gear 0, the first forward gear. The hook runs after ShiftTo, so with a
// shifting delay `currentGear` still holds the gear being left.
void VehicleController::GearShiftUp() {
  totalGears = static_cast<int>(gearRatios.size());
  if (currentGear >= totalGears - 1 || changingGear) return;
  ShiftTo(direction == -1 ? 0 : currentGear + 1);
  if (const PlatformHooks* hooks = PlatformHooks::Of(engine()); hooks && hooks->gearShiftedUp)
    hooks->gearShiftedUp(*this);
}

// Steps 2 → 1 → 0 → reverse, and does nothing once in reverse or during a shift.
void VehicleController::GearShiftDown() {
  if (changingGear) return;
  if (direction == -1) return;
  ShiftTo(currentGear > 0 ? currentGear - 1 : -1);
}

void VehicleController::PerfectShift() {
  if (rigid_) rigid_->AddForce({0, 0, -5}, ForceMode::VelocityChange);
}

void VehicleController::Late_EarlyShift() {
  if (rigid_) rigid_->AddForce({0, 0, 5}, ForceMode::VelocityChange);
}

// Starts from the present input fields, so a vehicle that is not the active player's, or has an
// external controller, keeps what was written there, merely clamped.
void VehicleController::ReadPlayerInput() {
  VehicleRegistry::Inputs inputs{gasInput, brakeInput, steerInput, handbrakeInput};
  if (!externalController && VehicleRegistry::activePlayerVehicle() == this) {
    if (!canControl) {
      // Losing control releases the pedals, the handbrake and the steering alike.
      inputs = {};
    } else {
      inputs.gas = PedalButton::Input(Pedal::Gas);
      inputs.brake = PedalButton::Input(Pedal::Brake);
      inputs.handbrake = PedalButton::Input(Pedal::Handbrake);
      // Both steering pedals fully pressed cancel out: 1 − 1 = 0.
      inputs.steer = PedalButton::Input(Pedal::SteerRight) - PedalButton::Input(Pedal::SteerLeft);
      SetControlScheme::AddPlayerInput(inputs);
    }
    VehicleRegistry::Step(*this, inputs);
  }
  gasInput = std::clamp(inputs.gas, 0.0f, 1.0f);
  brakeInput = std::clamp(inputs.brake, 0.0f, 1.0f);
  steerInput = std::clamp(inputs.steer, -1.0f, 1.0f);
  handbrakeInput = std::clamp(inputs.handbrake, 0.0f, 1.0f);
}

// Either finishes a pending shift or, when shifting is automatic, decides on a new one.
void VehicleController::UpdateGearbox(float dt) {
  if (changingGear) {
    // The gear being left stays current until the delay is over.
    shiftTimer_ -= dt;
    // The tolerance absorbs the rounding left by repeated subtraction, which could otherwise cost
    // one more step.
    if (shiftTimer_ > 1e-6f) return;
    changingGear = false;
    resync_ = true;
    if (shiftTarget_ < 0) {
      direction = -1;
      currentGear = 0;
    } else {
      direction = 1;
      currentGear = shiftTarget_;
    }
    // No automatic decision in this step: the engine speed still belongs to the old gear until
    // UpdateEngine matches it to the new one.
    return;
  }
  bool automatic = VehicleSettings::Instance().useAutomaticGear || semiAutomaticGear;
  if (!automatic || neutralGear || direction < 0 || totalGears == 0) return;
  // Upshifts need some gas, so a coasting vehicle keeps its gear. With a redline of 7000 and
  // `upshiftAt` 0.9, the shift comes above 6300 rpm. The downshift stops at gear 0, so this never
  // selects reverse.
  if (rawEngineRPM > maxEngineRPM * upshiftAt && currentGear < totalGears - 1 && gasInput > 0.05f)
    ShiftTo(currentGear + 1);
  else if (rawEngineRPM < maxEngineRPM * downshiftAt && currentGear > 0)
    ShiftTo(currentGear - 1);
}

// In gear the wheels dictate the engine speed; out of gear it is integrated from torque and
// friction. The result is `wheelDriveTorque_`, the total for all powered wheels, which FixedUpdate
// divides among them.
void VehicleController::UpdateEngine(float dt) {
  // An empty tank leaves `engineRunning_` alone, so the engine runs again as soon as there is
  // fuel.
  bool hasFuel = !useFuelConsumption || fuelTank > 0;
  bool running = engineRunning_ && hasFuel;
  // A shift cuts the fuel as well as the drive: an engine left to rev free on full gas would
  // meet the next gear at the redline and shift straight on past it.
  float throttle = running && !changingGear ? gasInput : 0.0f;
  // The speed cap: full drive up to 1 km/h below it, none at it.
  throttle *= std::clamp(maxSpeed - speed, 0.0f, 1.0f);
  // With a redline of 7000 the fuel is cut at 7000 and comes back below 6850; without the gap the
  // cut would flicker on and off at the redline.
  if (limiterCut_ && rawEngineRPM < maxEngineRPM - kLimiterHysteresis) limiterCut_ = false;
  if (rawEngineRPM >= maxEngineRPM) limiterCut_ = true;
  if (limiterCut_) throttle = 0;

  float ratio = direction < 0
                    ? reverseRatio
                    : (totalGears > 0 ? gearRatios[std::clamp(currentGear, 0, totalGears - 1)] : 0);
  // A vehicle without forward gears gets ratio 0 and behaves as if in neutral.
  bool engaged = !neutralGear && !changingGear && ratio > 0;
  float wheelRpm = 0;
  int powered = 0;
  for (auto& w : wheels)
    if (w && w->powered) {
      // Wheels turn backwards in reverse, but engine speed has no sign.
      wheelRpm += std::fabs(w->rpm);
      ++powered;
    }
  if (powered > 0) wheelRpm /= powered;

  if (engaged) {
    // Wheels at 500 rpm with ratio 2 and final ratio 4 ask for 4000 rpm. The floor keeps the
    // engine at idle when the vehicle stands in gear.
    float target = std::max(minEngineRPM, wheelRpm * ratio * finalRatio);
    // A gear that has just gone in takes the engine to its own speed at once.
    float blend = resync_ ? 1.0f : std::min(1.0f, dt / kClutchTime);
    resync_ = false;
    rawEngineRPM += (target - rawEngineRPM) * blend;
    wheelDriveTorque_ = throttle * TorqueAt(rawEngineRPM) * ratio * finalRatio * driveEfficiency;
  } else {
    // Declutched, the engine revs against its own friction and settles back to idle.
    float friction = engineTorque * (0.1f + 0.2f * rawEngineRPM / std::max(maxEngineRPM, 1.0f));
    // Torque over inertia is in rad/s², hence the conversion below: a net 100 Nm on 0.2 kg·m² adds
    // 10 rad/s in 0.02 s, about 95 rpm. The floor on inertia prevents a division by zero.
    float accel = (throttle * TorqueAt(rawEngineRPM) - friction) / std::max(engineInertia, 0.01f);
    rawEngineRPM += accel * dt * kRpmPerRadPerSecond;
    // A running engine cannot drop below idle; a stopped one may run down to 0.
    rawEngineRPM = std::clamp(rawEngineRPM, running ? minEngineRPM : 0.0f, maxEngineRPM + 50);
    wheelDriveTorque_ = 0;
  }
  if (!running && !engaged) rawEngineRPM = std::max(0.0f, rawEngineRPM);
  engineRPM = rawEngineRPM;

  // Closed throttle still burns a tenth: at half the redline that is 0.1 × 0.5 = 5 % of the full
  // rate.
  if (useFuelConsumption && running)
    fuelTank = std::max(0.0f, fuelTank - fuelConsumptionRate * (0.1f + 0.9f * throttle) *
                                             (rawEngineRPM / std::max(maxEngineRPM, 1.0f)) * dt);
  // The target is 20 at standstill and 110 at the redline on full throttle, approached with a time
  // constant of 30 s.
  float heatTarget = 20 + 70 * rawEngineRPM / std::max(maxEngineRPM, 1.0f) + 20 * throttle;
  engineHeat += (heatTarget - engineHeat) * std::min(1.0f, dt / 30.0f);
}

// Speed is measured before the engine update, which needs it for the speed cap, and the wheels are
// set last from the results.
void VehicleController::FixedUpdate() {
  if (!rigid_) return;
  // The game's freeze rule; without the game's hooks the package never freezes a vehicle.
  if (const PlatformHooks* hooks = PlatformHooks::Of(engine()); hooks && hooks->freezeVehicle) {
    // A frozen vehicle turns kinematic and skips the rest, so a pending shift waits too. The flag
    // is rewritten on every call, in both directions.
    bool frozen = hooks->freezeVehicle(*this);
    rigid_->isKinematic = frozen;
    if (frozen) return;
  }
  float dt = static_cast<float>(time().fixedDeltaTime());
  ReadPlayerInput();
  speed = rigid_->velocity().magnitude() * kKmhPerMetrePerSecond;
  totalGears = static_cast<int>(gearRatios.size());
  UpdateGearbox(dt);
  UpdateEngine(dt);

  int powered = 0;
  for (auto& w : wheels) powered += (w && w->powered) ? 1 : 0;
  // The limit blends linearly up to 120 km/h: with angles of 40 and 10 degrees, 60 km/h allows 25.
  float steerLimit = maxSteerAngle +
                     (highSpeedSteerAngle - maxSteerAngle) * std::clamp(speed / 120.0f, 0.0f, 1.0f);
  steerAngle = steerInput * steerLimit;
  // Above the cap (downhill) the brakes hold the speed.
  float governor = std::clamp((speed - maxSpeed - 0.5f) / 2.0f, 0.0f, 1.0f);
  // Park brakes all wheels, the handbrake just those marked for it.
  bool hold = park || handbrakeInput > 0.5f;
  for (auto& ref : wheels) {
    WheelCollider* w = ref.get();
    if (!w) continue;
    w->motorTorque = (w->powered && powered > 0)
                         ? wheelDriveTorque_ / powered * static_cast<float>(direction)
                         : 0;
    // The stronger demand wins; they do not add up. With a cap of 100 km/h the governor starts at
    // 100.5, is at half by 101.5 and full at 102.5.
    float brake = std::max(brakeInput, governor);
    if (hold && (w->handbrake || park)) brake = 1;
    w->brakeTorque = brake * brakeTorque;
    w->steerAngle = w->steering ? steerAngle : 0;
  }
}

// Works in passes, since each wheel's Solve needs the number of grounded wheels and so all probes
// must be finished first. HoldStill comes after the wheels because it deals with the motion they
// leave.
void VehicleController::Substep(double h) {
  if (!rigid_ || rigid_->isKinematic || !rigid_->body() || !isActiveAndEnabled()) return;
  PhysicsWorld* world = PhysicsWorld::Find(engine());
  if (!world) return;
  int grounded = 0;
  for (auto& w : wheels)
    if (w && w->Probe(*world, *rigid_)) ++grounded;
  Vector3 gravity = rigid_->useGravity ? world->settings().gravity : Vector3{};
  for (auto& w : wheels)
    if (w) w->Solve(*rigid_, h, std::max(grounded, 1), gravity);
  for (auto& w : wheels)
    if (w) w->Commit(*rigid_);
  if (grounded > 0) HoldStill(h, gravity);
  // Air drag, −½ρCdA|v|v, at the centre of mass.
  btRigidBody* body = rigid_->body();
  // Read again here, since the wheels and HoldStill may have changed it. With drag coefficient
  // 0.3, area 2 m² and 30 m/s the force is about 331 N.
  Vector3 v = FromBt(body->getLinearVelocity());
  float drag = 0.5f * kAirDensity * dragCoefficient * frontalArea * v.magnitude();
  body->applyCentralImpulse(ToBt(v * (-drag * static_cast<float>(h))));
}

}  // namespace gb

namespace gb {

void VehicleController::HoldStill(double h, Vector3 gravity) {
  // The tyres each cancel their own slip at the contact, which sits below the centre of mass,
  // so together they stop a little less than the whole body; on a slope gravity refills the
  // rest every substep and a braked vehicle creeps. A standing vehicle takes what is left at
  // its centre of mass, within what its brakes and the grip of the ground can give.
  btRigidBody* body = rigid_->body();
  Vector3 n{}, forward{};
  float load = 0, brakes = 0, rolling = 0, grip = 0;
  for (auto& ref : wheels) {
    WheelCollider* w = ref.get();
    // A wheel in the air can neither brake nor grip, so it adds nothing to the limits.
    if (!w || !w->isGrounded) continue;
    n += w->hitNormal_;
    load += w->suspensionForce;
    grip += w->grip * w->surfaceFriction_ * w->suspensionForce;
    brakes += w->brakeTorque / w->radius;
    rolling += w->rollingResistance * w->suspensionForce;
    // With neither motor nor brake torque this does not trigger, so a coasting vehicle at rest is
    // still held, along its length by rolling resistance alone.
    if (std::fabs(w->motorTorque) > w->brakeTorque) return;  // pulling away
  }
  if (load <= 0) return;
  n = n.normalized();
  forward = rigid_->transform().forward();
  // Flattened onto the ground plane, so the impulse neither lifts the body nor presses it down.
  Vector3 f = (forward - n * Vector3::Dot(forward, n)).normalized();
  Vector3 side = Vector3::Cross(n, f).normalized();
  float dt = static_cast<float>(h);
  // Counts in the speed gravity gives in this substep, so that its pull down a slope is cancelled
  // as well.
  Vector3 v = FromBt(body->getLinearVelocity()) + gravity * dt;
  float vLong = Vector3::Dot(v, f), vLat = Vector3::Dot(v, side);
  if (std::sqrt(vLong * vLong + vLat * vLat) > kHoldSpeed) return;
  float mass = static_cast<float>(1.0 / body->getInvMass());
  // Lengthwise the weaker of brakes and grip decides; sideways grip alone does. Brakes of 3000 N,
  // rolling 200 N and grip 9000 N over 0.005 s allow 16 N·s along and 45 N·s across.
  float longLimit = std::min(brakes + rolling, grip) * dt;
  float latLimit = grip * dt;
  // Stopping 1000 kg at 0.01 m/s takes 10 N·s, within a limit of 16; at 0.02 m/s it takes 20, so
  // 0.004 m/s remains. On too steep a slope the vehicle therefore still slides.
  float jLong = std::clamp(-vLong * mass, -longLimit, longLimit);
  float jLat = std::clamp(-vLat * mass, -latLimit, latLimit);
  body->applyCentralImpulse(ToBt(f * jLong + side * jLat));
}

}  // namespace gb
