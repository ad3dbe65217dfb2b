// The driving camera: moves the object that carries the scene's Camera after the target vehicle
// in one of six views (chase, wheel, top, fixed, hood, cinematic). The camera button steps
// through them with ChangeCamera; dragging on the screen orbits the chase view. The camera
// follows the vehicle's pose interpolated between physics steps, so it never judders when the
// frame rate and the step rate disagree.
#pragma once

#include <array>
#include <functional>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiTypes.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

enum class CameraMode { TPS, WHEEL, TOP, FIXED, HOOD, CINEMATIC };
template <>
struct EnumNames<CameraMode> {
  static constexpr std::array names{"TPS", "WHEEL", "TOP", "FIXED", "HOOD", "CINEMATIC"};
};

class VehicleCamera : public Component {
 public:
  /// The vehicle followed; empty follows the player's active vehicle.
  Ref<VehicleController> targetVehicle;
  CameraMode cameraMode = CameraMode::TPS;
  /// Which step of the camera button's cycle the view is at (0 chase … 4 hood).
  int cameraSwitchCount = 0;

  // Which views the camera button may choose. The wheel, fixed and hood views also need their
  // camera: a mount object (wheel and hood mounts default to the target's children named
  // "WheelCamera" and "HoodCamera"; the fixed camera is a pole placed in the scene).
  bool useWheelCameraMode = true;
  bool useTopCameraMode = true;
  bool useFixedCameraMode = true;
  bool useHoodCameraMode = true;
  bool useCinematicCameraMode = false;
  Ref<GameObject> wheelCamera;
  Ref<GameObject> hoodCamera;
  Ref<GameObject> fixedCamera;

  // Chase view.
  float chaseDistance = 7.0f;   ///< m behind the vehicle
  float chaseHeight = 2.2f;     ///< m above its origin
  float chasePitch = 8.0f;      ///< degrees looking down
  float chaseTurnRate = 3.0f;   ///< how quickly the view swings round behind a turning vehicle, 1/s
  float chaseSpeedLag = 0.15f;  ///< share of the distance added at full speed feel
  float chaseSpeedFieldOfView = 10.0f;  ///< degrees added to the lens at full speed feel
  float chaseFullFeelSpeed = 120.0f;    ///< km/h at which the speed feel is full
  // Top view: north up, whichever way the vehicle faces.
  float topHeight = 22.0f;   ///< m above the vehicle
  float topDistance = 4.0f;  ///< m south of it, so the view leans a little to the north
  // Cinematic view: a slow circle round the vehicle.
  float cinematicDistance = 9.0f;
  float cinematicHeight = 3.0f;
  float cinematicSpeed = 12.0f;  ///< degrees per second

  /// The two orbit angles the player adds by dragging: yaw about the vehicle, pitch over it.
  float orbitX = 0, orbitY = 0;
  float orbitSensitivity = 0.25f;  ///< degrees per pixel dragged
  float orbitYMinimum = -10, orbitYMaximum = 50;

  /// When set, the chase view adopts the vehicle's direction of travel (turns to the rear when
  /// it reverses). Cleared when a camera is created; the gear lever sets it on reverse.
  static bool isCameraMove;
  /// When set, dragging does not orbit: the orbit angles stay 0 (the wheel and hood views).
  bool OrbitCam = false;

  /// Steps to the next view of the cycle chase, wheel, top, fixed, hood, skipping views that
  /// are turned off or have no camera.
  void ChangeCamera();
  /// Shows one view directly (the cinematic view is only reached this way).
  void SetCameraMode(CameraMode mode);
  void SetTarget(VehicleController* vehicle);
  /// The vehicle followed this frame: the target, else the player's active vehicle.
  VehicleController* target() const;
  /// The chase view's yaw offset: 0 while it looks forward, 180 once it adopted reverse.
  float chaseYawOffset() const { return adoptedDirection_ < 0 ? 180.0f : 0.0f; }
  bool wheelCameraPresent() const;
  bool hoodCameraPresent() const;
  bool fixedCameraPresent() const { return static_cast<bool>(fixedCamera); }

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  static void Bind(ClassBinder<VehicleCamera>& b);

 private:
  /// The game shows (true, the hood view) or hides its dashboard overlay through its hook.
  void ShowDashboard(bool active);
  struct Pose {
    Vector3 position{};
    Quaternion rotation{};
  };
  GameObject* Mount(const Ref<GameObject>& field, const char* childName) const;
  Pose TargetPose(const VehicleController& car);
  void ReadDrag();
  void FollowDirection(const VehicleController& car);
  void PlaceChase(const Pose& car, float dt);
  /// Eases the 0-to-1 sense of speed that widens and lengthens the chase view.
  void EaseSpeedFeel(const VehicleController& car, float dt);
  void PlaceTop(const Pose& car);
  void PlaceMounted(const Pose& car, const VehicleController& vehicle, GameObject* mount);
  void PlaceFixed(const Pose& car);
  void PlaceCinematic(const Pose& car, float dt);

  // The target's pose after the step before last and after the last step; the view is drawn
  // from between them by how far the clock has run into the next step.
  const VehicleController* followed_ = nullptr;
  Pose previous_{}, latest_{};
  bool havePrevious_ = false;
  bool snap_ = true;    // the next placement jumps instead of easing
  float chaseYaw_ = 0;  // the eased heading of the chase view, degrees
  float speedFeel_ = 0;
  float baseFieldOfView_ = -1;  // the lens's own, read at the first chase placement
  float cinematicAngle_ = 0;
  int adoptedDirection_ = 1;
  Vector2 lastPointer_{};
  bool dragging_ = false;
};

}  // namespace gb
