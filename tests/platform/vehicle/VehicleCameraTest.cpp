// The driving camera: the camera button's view cycle with absent views skipped and the
// dashboard switched, the rear view of the chase camera, the orbit lock, and following a moving
// vehicle without judder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

// A vehicle followed by a camera object that carries both the lens and the driving camera, plus a
// pole for the fixed view. The dashboard hook captures this, so the rig must not be moved.
struct CameraRig {
  Course course{Vehicles().front()};
  VehicleCamera* cam = nullptr;
  GameObject* pole = nullptr;
  std::vector<bool> dashboard;  // every call of the dashboard hook, in order

  CameraRig() {
    Scene& scene = course.game.engine().activeScene();
    pole = &scene.CreateObject("FixedCameraPole");
    pole->transform().setPosition({12, 3, 20});
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.AddComponent<Camera>();
    cam = &eye.AddComponent<VehicleCamera>();
    cam->targetVehicle = course.car;
    cam->fixedCamera = pole;
    course.hooks.dashboardView = [this](bool active) { dashboard.push_back(active); };
    // Lets the camera take up its chase pose before a test reads the eye's position.
    course.Steps(5);
  }
  ~CameraRig() {
    VehicleCamera::isCameraMove = false;
    Input::state().ReleaseAll();
  }
  // Renaming hides the mount from a lookup by name, so its view counts as absent although the
  // object still exists. The name must belong to a child of the vehicle, since the result of Find
  // is used directly.
  void RemoveMount(const char* name) {
    course.car->transform().Find(name)->gameObject().name = "gone";
  }
  /// Presses the camera button; returns the view chosen and whether the dashboard shows.
  std::pair<CameraMode, bool> Press() {
    // Only the calls made by this press may count. The last one decides: a press into the hood
    // view hides the dashboard and then shows it, which returns true.
    dashboard.clear();
    cam->ChangeCamera();
    course.Steps(1);
    return {cam->cameraMode, !dashboard.empty() && dashboard.back()};
  }
  Vector3 eye() const { return cam->transform().position(); }
};

struct ViewCycleCase {
  // Also becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  bool wheelMount, fixedPole, topEnabled;
  std::vector<CameraMode> views;  // after each press, from the chase view
};

class VehicleCameraCycle : public ::testing::TestWithParam<ViewCycleCase> {};

TEST_P(VehicleCameraCycle, StepsThroughThePresentViewsAndShowsTheDashboardOnlyInTheHoodView) {
  const ViewCycleCase& c = GetParam();
  CameraRig rig;
  if (!c.wheelMount) rig.RemoveMount("WheelCamera");
  if (!c.fixedPole) rig.cam->fixedCamera = nullptr;
  rig.cam->useTopCameraMode = c.topEnabled;
  for (size_t press = 0; press < c.views.size(); ++press) {
    auto [view, dashboardShown] = rig.Press();
    SCOPED_TRACE(testing::Message() << "press " << press + 1);
    EXPECT_EQ(view, c.views[press]);
    EXPECT_EQ(dashboardShown, view == CameraMode::HOOD);
    EXPECT_FALSE(rig.dashboard.empty()) << "every press hides the dashboard first";
    // The wheel and hood views lock the orbit and the chase view frees it. The top and fixed views
    // are left out of the check.
    bool locked = view == CameraMode::WHEEL || view == CameraMode::HOOD;
    if (locked || view == CameraMode::TPS) {
      EXPECT_EQ(rig.cam->OrbitCam, locked);
    }
  }
}

using M = CameraMode;
// Each list ends on the view it began with, which proves that the cycle closes. Without wheel and
// pole, chase skips to top, top skips to hood, and hood returns to chase.
INSTANTIATE_TEST_SUITE_P(
    Views, VehicleCameraCycle,
    ::testing::Values(
        ViewCycleCase{
            "all", true, true, true, {M::WHEEL, M::TOP, M::FIXED, M::HOOD, M::TPS, M::WHEEL}},
        ViewCycleCase{"noWheelNoFixed", false, false, true, {M::TOP, M::HOOD, M::TPS, M::TOP}},
        ViewCycleCase{"onlyChaseAndHood", false, false, false, {M::HOOD, M::TPS, M::HOOD}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleCamera, CountsTheViewsAndLogsTheCycle) {
  CameraRig rig;
  // Created before the first press, so that the messages of the skipped view are caught too.
  log::Capture capture;
  rig.RemoveMount("WheelCamera");
  rig.Press();  // skips the wheel view to the top view
  // The count goes up for the skipped wheel view as well: 1 for wheel, 2 for top.
  EXPECT_EQ(rig.cam->cameraSwitchCount, 2);
  EXPECT_TRUE(capture.contains("cameraSwitchCount 1"));
  EXPECT_TRUE(capture.contains("cameraSwitchCount 2"));
  EXPECT_TRUE(capture.contains("useTopCameraMode"));
  rig.Press();
  rig.Press();
  rig.Press();  // hood, then round to the chase view
  EXPECT_EQ(rig.cam->cameraSwitchCount, 0);
  EXPECT_TRUE(capture.contains("CameraMode.TPS"));
}

TEST(VehicleCamera, CreatingACameraClearsTheRearViewFlag) {
  Course course(Vehicles().front());
  VehicleCamera::isCameraMove = true;
  // No frame runs after this, so creation itself clears the flag. Code that wants the flag set has
  // to set it once the camera exists.
  course.game.engine().activeScene().CreateObject("Eye").AddComponent<VehicleCamera>();
  EXPECT_FALSE(VehicleCamera::isCameraMove);
}

TEST(VehicleCamera, ChaseViewTurnsToTheRearOnlyWhileTheLeverAllowsIt) {
  CameraRig rig;
  VehicleController& car = *rig.course.car;
  float carZ = car.transform().position().z;
  EXPECT_LT(rig.eye().z, carZ) << "the chase view starts behind the vehicle (it faces +z)";
  // A value other than 0 lets the checks below tell a kept orbit from a reset one.
  rig.cam->orbitX = 25;

  car.ShiftTo(-1);
  rig.course.Steps(30);
  ASSERT_EQ(car.direction, -1);
  EXPECT_EQ(rig.cam->chaseYawOffset(), 0) << "without the flag the view keeps looking forward";
  EXPECT_EQ(rig.cam->orbitX, 25);
  EXPECT_LT(rig.eye().z, carZ);

  VehicleCamera::isCameraMove = true;  // the lever chose reverse
  rig.course.Steps(1);
  EXPECT_EQ(rig.cam->chaseYawOffset(), 180);
  EXPECT_EQ(rig.cam->orbitX, 0) << "adopting a direction resets the orbit";
  // The offset changes within one step but the eye needs time to swing round, so its position is
  // compared only after another 1.2 s.
  rig.course.Steps(60);
  EXPECT_GT(rig.eye().z, car.transform().position().z) << "the view now looks back from the front";

  // The flag stays set here, so the return to 0 comes from the car's forward direction alone.
  car.ShiftTo(0);
  rig.course.Steps(30);
  EXPECT_EQ(rig.cam->chaseYawOffset(), 0);
}

TEST(VehicleCamera, DraggingOrbitsTheChaseViewUnlessTheOrbitIsLocked) {
  CameraRig rig;
  InputState& input = Input::state();
  // A drag takes three frames: press without movement, move by dx, release. Only the middle frame
  // carries a delta, so the orbit should change by exactly dx times the sensitivity.
  auto drag = [&](float dx) {
    input.SetMouseButton(0, true);
    input.MoveMouse({400, 300}, {});
    rig.course.Steps(1);
    input.MoveMouse({400 + dx, 300}, {dx, 0});
    rig.course.Steps(1);
    input.SetMouseButton(0, false);
    rig.course.Steps(1);
  };
  drag(40);
  EXPECT_FLOAT_EQ(rig.cam->orbitX, 40 * rig.cam->orbitSensitivity);
  rig.cam->OrbitCam = true;
  drag(40);
  // The first drag left an orbit behind. A lock that merely ignored the mouse would keep that
  // value; this one brings the view back to 0.
  EXPECT_EQ(rig.cam->orbitX, 0);
  EXPECT_EQ(rig.cam->orbitY, 0);
}

TEST(VehicleCamera, FollowsADrivenVehicleSmoothlyWhenFramesAndStepsDisagree) {
  CameraRig rig;
  rig.course.ReachSpeed(50);
  rig.course.car->gasInput = 0.3f;
  // 60 frames a second over 50 physics steps: some frames have no step at all. Drawn from the
  // interpolated pose, the camera still moves about the same distance every frame.
  std::vector<float> moved;
  Vector3 last = rig.eye();
  for (int frame = 0; frame < 90; ++frame) {
    // 90 frames last 1.5 s and hold about 75 physics steps, so roughly one frame in six has none.
    rig.course.game.Frames(1, 1.0 / 60.0);
    moved.push_back(Vector3::Distance(rig.eye(), last));
    last = rig.eye();
  }
  auto [least, most] = std::minmax_element(moved.begin(), moved.end());
  float mean = 0;
  for (float m : moved) mean += m / static_cast<float>(moved.size());
  EXPECT_GT(mean, 0.1f);
  // At 50 km/h a frame covers about 0.23 m. Following the raw steps, the eye would move 0.28 m in
  // most frames and 0 in the others, and the lower bound would fail.
  EXPECT_GT(*least, mean * 0.8f);
  EXPECT_LT(*most, mean * 1.2f);
}

TEST(VehicleCamera, ChaseViewWidensAndDropsBackWithSpeedAndTheOtherViewsKeepTheLens) {
  CameraRig rig;
  Camera& lens = *rig.cam->gameObject().GetComponent<Camera>();
  float base = lens.fieldOfView;
  rig.course.Steps(10);
  float restingGap = Vector3::Distance(rig.eye(), rig.course.car->transform().position());
  EXPECT_NEAR(lens.fieldOfView, base, 0.5f) << "at rest the lens is the scene's";
  rig.course.ReachSpeed(60);
  rig.course.Steps(100);  // the feel eases in over about half a second
  // Taken from the speed the car has now and not from the 60 it reached, because it may have
  // changed during the 100 steps. The result runs from 0 at rest to 1 at chaseFullFeelSpeed and
  // above.
  float feel =
      std::clamp(std::abs(rig.course.car->speed) / rig.cam->chaseFullFeelSpeed, 0.0f, 1.0f);
  EXPECT_NEAR(lens.fieldOfView, base + rig.cam->chaseSpeedFieldOfView * feel, 1.0f);
  // Keeps the check above from passing with a feel near 0, where the expected lens would equal the
  // resting one.
  EXPECT_GT(lens.fieldOfView, base + 2);
  EXPECT_GT(Vector3::Distance(rig.eye(), rig.course.car->transform().position()),
            restingGap + 0.2f);
  rig.cam->SetCameraMode(CameraMode::TOP);
  // One step is enough: leaving the chase view restores the lens without easing.
  rig.course.Steps(1);
  EXPECT_NEAR(lens.fieldOfView, base, 0.05f);
}

}  // namespace
}  // namespace gb::test

namespace gb::test {
namespace {

// Compass heading in degrees of the direction t looks in, with its height ignored: +z gives 0 and
// +x gives atan2(1, 0), or 90. It needs some horizontal part, so a view straight down has no
// usable heading.
float HeadingOf(const Transform& t) {
  Vector3 f = t.rotation() * Vector3::forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST(VehicleCamera, TopViewKeepsNorthUpWhicheverWayTheVehicleFaces) {
  CameraRig rig;
  rig.cam->SetCameraMode(CameraMode::TOP);
  for (float yaw : {0.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(yaw);
    // Only the car is turned. An offset that turned with it would carry the eye to the side at 90
    // degrees and fail the checks on x and z.
    rig.course.car->transform().setRotation(Quaternion::Euler(0, yaw, 0));
    rig.course.Steps(2);
    EXPECT_NEAR(HeadingOf(rig.cam->transform()), 0, 0.5f) << "the screen's up is north";
    Vector3 car = rig.course.car->transform().position();
    EXPECT_NEAR(rig.eye().x, car.x, 0.3f);
    EXPECT_LT(rig.eye().z, car.z) << "leaning in from the south";
    EXPECT_GT(rig.eye().y - car.y, 15);
  }
}

TEST(VehicleCamera, EveryPressOfTheCameraButtonShowsAClearlyDifferentView) {
  CameraRig rig;
  Vector3 eye = rig.eye();
  Vector3 look = rig.cam->transform().rotation() * Vector3::forward();
  // Wheel, pole and top view are all present, so five presses go once round the cycle and compare
  // each view with the one before it, the return to the chase view included.
  for (int press = 1; press <= 5; ++press) {
    SCOPED_TRACE(press);
    rig.Press();
    rig.course.Steps(1);
    Vector3 nowEye = rig.eye();
    Vector3 nowLook = rig.cam->transform().rotation() * Vector3::forward();
    float moved = Vector3::Distance(eye, nowEye);
    // Rounding can push the dot product of two equal directions just above 1, where acos gives
    // NaN; the clamp prevents that. 57.3 turns radians into degrees.
    float turned = std::acos(std::clamp(Vector3::Dot(look, nowLook), -1.0f, 1.0f)) * 57.3f;
    // Either difference is enough, since two views may sit close together and look different ways.
    EXPECT_TRUE(moved > 1.5f || turned > 15) << "moved " << moved << " m, turned " << turned;
    eye = nowEye;
    look = nowLook;
  }
}

}  // namespace
}  // namespace gb::test
