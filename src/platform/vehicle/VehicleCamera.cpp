#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/PlatformHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace gb {

bool VehicleCamera::isCameraMove = false;

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
/// A target that moved further than this in one physics step was put somewhere (a level start,
/// a replay rewinding), not driven there: the camera jumps with it instead of sweeping across.
constexpr float kTeleportDistance = 5.0f;
/// The chase view eases its heading only; behind a vehicle turning this far off it at once (a
/// respawn facing the other way) it jumps.
constexpr float kSnapYaw = 120.0f;

float WrapSigned(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

float YawOf(const Quaternion& rotation) {
  Vector3 f = rotation * Vector3::forward();
  if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0;
  return std::atan2(f.x, f.z) * kRadToDeg;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  // Take the short way round: q and −q are the same rotation.
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float s = dot < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
               a.w + (s * b.w - a.w) * t};
  float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return m > 1e-9f ? Quaternion{q.x / m, q.y / m, q.z / m, q.w / m} : b;
}

}  // namespace

void VehicleCamera::Bind(ClassBinder<VehicleCamera>& b) {
  b.field("targetVehicle", &VehicleCamera::targetVehicle);
  b.field("cameraMode", &VehicleCamera::cameraMode);
  b.field("cameraSwitchCount", &VehicleCamera::cameraSwitchCount);
  b.field("useWheelCameraMode", &VehicleCamera::useWheelCameraMode);
  b.field("useTopCameraMode", &VehicleCamera::useTopCameraMode);
  b.field("useFixedCameraMode", &VehicleCamera::useFixedCameraMode);
  b.field("useHoodCameraMode", &VehicleCamera::useHoodCameraMode);
  b.field("useCinematicCameraMode", &VehicleCamera::useCinematicCameraMode);
  b.field("wheelCamera", &VehicleCamera::wheelCamera);
  b.field("hoodCamera", &VehicleCamera::hoodCamera);
  b.field("fixedCamera", &VehicleCamera::fixedCamera);
  b.field("chaseDistance", &VehicleCamera::chaseDistance);
  b.field("chaseHeight", &VehicleCamera::chaseHeight);
  b.field("chasePitch", &VehicleCamera::chasePitch);
  b.field("chaseTurnRate", &VehicleCamera::chaseTurnRate);
  b.field("topHeight", &VehicleCamera::topHeight);
  b.field("topDistance", &VehicleCamera::topDistance);
  b.field("cinematicDistance", &VehicleCamera::cinematicDistance);
  b.field("cinematicHeight", &VehicleCamera::cinematicHeight);
  b.field("cinematicSpeed", &VehicleCamera::cinematicSpeed);
  b.field("orbitX", &VehicleCamera::orbitX);
  b.field("orbitY", &VehicleCamera::orbitY);
  b.field("orbitSensitivity", &VehicleCamera::orbitSensitivity);
  b.field("orbitYMinimum", &VehicleCamera::orbitYMinimum);
  b.field("orbitYMaximum", &VehicleCamera::orbitYMaximum);
  b.field("OrbitCam", &VehicleCamera::OrbitCam);
  b.staticField("isCameraMove", &VehicleCamera::isCameraMove);
  b.op("ChangeCamera", &VehicleCamera::ChangeCamera);
}

void VehicleCamera::Awake() { isCameraMove = false; }

VehicleController* VehicleCamera::target() const {
  if (VehicleController* car = targetVehicle.get()) return car;
  return VehicleRegistry::activePlayerVehicle();
}

void VehicleCamera::SetTarget(VehicleController* vehicle) {
  targetVehicle = vehicle;
  snap_ = true;
}

GameObject* VehicleCamera::Mount(const Ref<GameObject>& field, const char* childName) const {
  if (GameObject* mount = field.get()) return mount;
  VehicleController* car = target();
  if (!car) return nullptr;
  Transform* child = car->transform().Find(childName);
  return child ? &child->gameObject() : nullptr;
}

bool VehicleCamera::wheelCameraPresent() const {
  return Mount(wheelCamera, "WheelCamera") != nullptr;
}
bool VehicleCamera::hoodCameraPresent() const { return Mount(hoodCamera, "HoodCamera") != nullptr; }

void VehicleCamera::ShowDashboard(bool active) {
  // Without the game's hooks there is no overlay to switch.
  if (const PlatformHooks* hooks = PlatformHooks::Of(engine()); hooks && hooks->dashboardView)
    hooks->dashboardView(active);
}

void VehicleCamera::ChangeCamera() {
  ShowDashboard(false);
  ++cameraSwitchCount;
  log::info("cameraSwitchCount " + std::to_string(cameraSwitchCount));
  if (cameraSwitchCount >= 5) cameraSwitchCount = 0;
  // Each skipped view counts on to the next one; the chase view always takes, so this ends.
  switch (cameraSwitchCount) {
    case 0:
      SetCameraMode(CameraMode::TPS);
      OrbitCam = false;
      log::info("CameraMode.TPS");
      break;
    case 1:
      if (useWheelCameraMode && wheelCameraPresent()) {
        SetCameraMode(CameraMode::WHEEL);
        OrbitCam = true;
      } else {
        ChangeCamera();
      }
      break;
    case 2:
      if (useTopCameraMode)
        SetCameraMode(CameraMode::TOP);
      else
        ChangeCamera();
      log::info("useTopCameraMode");
      break;
    case 3:
      if (useFixedCameraMode && fixedCameraPresent())
        SetCameraMode(CameraMode::FIXED);
      else
        ChangeCamera();
      break;
    case 4:
      if (useHoodCameraMode && hoodCameraPresent()) {
        SetCameraMode(CameraMode::HOOD);
        OrbitCam = true;
        ShowDashboard(true);
      } else {
        ChangeCamera();
      }
      break;
  }
}

void VehicleCamera::SetCameraMode(CameraMode mode) {
  if (mode != cameraMode) snap_ = true;
  cameraMode = mode;
}

void VehicleCamera::FixedUpdate() {
  // Runs before the physics step: what the target shows now is where the last step left it.
  VehicleController* car = target();
  if (!car || car != followed_) return;
  previous_ = {car->transform().position(), car->transform().rotation()};
  havePrevious_ = true;
}

VehicleCamera::Pose VehicleCamera::TargetPose(const VehicleController& car) {
  latest_ = {car.transform().position(), car.transform().rotation()};
  if (&car != followed_ || !havePrevious_ ||
      Vector3::Distance(previous_.position, latest_.position) > kTeleportDistance) {
    followed_ = &car;
    previous_ = latest_;
    havePrevious_ = true;
    snap_ = true;
  }
  const Time& clock = time();
  float alpha = static_cast<float>((clock.time() - clock.fixedTime()) / clock.fixedDeltaTime());
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  return {Lerp(previous_.position, latest_.position, alpha),
          Nlerp(previous_.rotation, latest_.rotation, alpha)};
}

void VehicleCamera::ReadDrag() {
  bool held = Input::GetMouseButton(0);
  Vector2 pointer = Input::mousePosition();
  if (!held) {
    dragging_ = false;
    return;
  }
  // A press that landed on a pedal or button drives the vehicle; it does not turn the view.
  EventSystem* events = scene().FindObjectOfType<EventSystem>();
  if (events && events->pressed()) {
    dragging_ = false;
    return;
  }
  if (!dragging_) {
    dragging_ = true;
    lastPointer_ = pointer;
    return;
  }
  Vector2 moved = pointer - lastPointer_;
  lastPointer_ = pointer;
  if (moved == Vector2{}) return;
  if (OrbitCam) {
    orbitX = orbitY = 0;
    return;
  }
  orbitX = WrapSigned(orbitX + moved.x * orbitSensitivity);
  // Screen y grows downwards: dragging down lifts the view over the vehicle.
  orbitY = std::clamp(orbitY + moved.y * orbitSensitivity, orbitYMinimum, orbitYMaximum);
}

void VehicleCamera::FollowDirection(const VehicleController& car) {
  int seen = car.direction < 0 ? -1 : 1;
  // Only a lever that asked for the rear view may turn the camera round.
  if (seen == adoptedDirection_ || !isCameraMove) return;
  orbitX = orbitY = 0;
  adoptedDirection_ = seen;
}

void VehicleCamera::LateUpdate() {
  VehicleController* car = target();
  if (!car) return;
  Pose pose = TargetPose(*car);
  float dt = static_cast<float>(time().deltaTime());
  ReadDrag();
  switch (cameraMode) {
    case CameraMode::TPS:
      FollowDirection(*car);
      EaseSpeedFeel(*car, dt);
      PlaceChase(pose, dt);
      break;
    case CameraMode::WHEEL:
      PlaceMounted(pose, *car, Mount(wheelCamera, "WheelCamera"));
      break;
    case CameraMode::TOP:
      PlaceTop(pose);
      break;
    case CameraMode::FIXED:
      PlaceFixed(pose);
      break;
    case CameraMode::HOOD:
      PlaceMounted(pose, *car, Mount(hoodCamera, "HoodCamera"));
      break;
    case CameraMode::CINEMATIC:
      PlaceCinematic(pose, dt);
      break;
  }
  // Only the chase view widens with speed; the others keep the lens as it came.
  if (cameraMode != CameraMode::TPS && baseFieldOfView_ >= 0)
    if (Camera* lens = gameObject().GetComponent<Camera>()) lens->fieldOfView = baseFieldOfView_;
  snap_ = false;
}

void VehicleCamera::PlaceChase(const Pose& car, float dt) {
  float wanted = YawOf(car.rotation) + chaseYawOffset();
  float gap = WrapSigned(wanted - chaseYaw_);
  if (snap_ || std::abs(gap) > kSnapYaw)
    chaseYaw_ = wanted;
  else
    chaseYaw_ = WrapSigned(chaseYaw_ + gap * (1.0f - std::exp(-chaseTurnRate * dt)));
  // Only the heading turns the view: the body's pitch and roll would shake it.
  Quaternion view = Quaternion::Euler(chasePitch + orbitY, chaseYaw_ + orbitX, 0);
  // At speed the view drops back a little and widens, so the vehicle seems to pull away.
  float distance = chaseDistance * (1 + chaseSpeedLag * speedFeel_);
  transform().setPosition(car.position + Vector3{0, chaseHeight, 0} +
                          view * Vector3{0, 0, -distance});
  transform().setRotation(view);
  if (Camera* lens = gameObject().GetComponent<Camera>()) {
    if (baseFieldOfView_ < 0) baseFieldOfView_ = lens->fieldOfView;
    lens->fieldOfView = baseFieldOfView_ + chaseSpeedFieldOfView * speedFeel_;
  }
}

void VehicleCamera::EaseSpeedFeel(const VehicleController& car, float dt) {
  float wanted = std::clamp(std::abs(car.speed) / chaseFullFeelSpeed, 0.0f, 1.0f);
  // Eased over about half a second: a bump in the speed reading does not pump the view.
  speedFeel_ = snap_ ? wanted : speedFeel_ + (wanted - speedFeel_) * (1 - std::exp(-2.0f * dt));
}

void VehicleCamera::PlaceTop(const Pose& car) {
  // North stays up the screen whichever way the vehicle turns: a map that turns with the car is
  // hard to steer by. The small lean from the south keeps the view's up direction defined.
  transform().setPosition(car.position + Vector3{0, topHeight, -topDistance});
  transform().LookAt(car.position);
}

void VehicleCamera::PlaceMounted(const Pose& car, const VehicleController& vehicle,
                                 GameObject* mount) {
  if (!mount) {
    PlaceChase(car, 0);
    return;
  }
  // The mount rides on the vehicle; draw it from the vehicle's interpolated pose.
  const Transform& body = vehicle.transform();
  Quaternion toLocal = body.rotation().inverse();
  Vector3 local = toLocal * (mount->transform().position() - body.position());
  Quaternion localRotation = toLocal * mount->transform().rotation();
  transform().setPosition(car.position + car.rotation * local);
  transform().setRotation(car.rotation * localRotation);
}

void VehicleCamera::PlaceFixed(const Pose& car) {
  if (GameObject* pole = fixedCamera.get()) transform().setPosition(pole->transform().position());
  transform().LookAt(car.position + Vector3{0, 1, 0});
}

void VehicleCamera::PlaceCinematic(const Pose& car, float dt) {
  cinematicAngle_ = WrapSigned(cinematicAngle_ + cinematicSpeed * dt);
  Quaternion around = Quaternion::Euler(0, YawOf(car.rotation) + cinematicAngle_, 0);
  transform().setPosition(car.position + Vector3{0, cinematicHeight, 0} +
                          around * Vector3{0, 0, -cinematicDistance});
  transform().LookAt(car.position + Vector3{0, 1, 0});
}

}  // namespace gb
