// Steering schemes: which on-screen controls each scheme shows, which source steers the player's
// vehicle in each, and the keyboard driving on top of all of them.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/SetControlScheme.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

// One player vehicle with a left button, a wheel and the selector that switches between them. The
// scheme and the input state are static, so the constructor starts from the button scheme and the
// destructor lets go of keys and tilt; a test may end with either still held.
struct SchemeRig {
  Course course{Vehicles().front()};
  GameObject* buttons = nullptr;
  PedalButton* left = nullptr;
  SteeringWheel* wheel = nullptr;
  SetControlScheme* selector = nullptr;

  SchemeRig() {
    SetControlScheme::controlScheme = SetControlScheme::Buttons;
    // With external control off, the car takes its inputs from the on-screen controls and the
    // keyboard, which is what these tests measure.
    course.car->externalController = false;
    VehicleRegistry::SetActivePlayerVehicle(course.car);
    Scene& scene = course.game.engine().activeScene();
    buttons = &scene.CreateObject("SteerButtons");
    // The button is a child of the group, so the selector shows or hides it by switching the group
    // alone.
    left = &scene.CreateObject("Left", &buttons->transform()).AddComponent<PedalButton>();
    left->pedal = Pedal::SteerLeft;
    GameObject& wheelObject = scene.CreateObject("SteeringWheel");
    wheel = &wheelObject.AddComponent<SteeringWheel>();
    GameObject& o = scene.CreateObject("Controls");
    o.SetActive(false);  // the references are set before it first applies a scheme
    selector = &o.AddComponent<SetControlScheme>();
    selector->steeringButtons = buttons;
    selector->steeringWheel = &wheelObject;
    o.SetActive(true);
  }
  ~SchemeRig() {
    SetControlScheme::controlScheme = SetControlScheme::Buttons;
    Input::state().ReleaseAll();
    Input::state().LetGoAxis("Tilt");
  }
  /// Every source steers at once: the left button held (−1), the wheel half right (+0.5) and
  /// the device tilted a quarter right (+0.25). Only the scheme's own source may count.
  void HoldEverySource() {
    left->isPressing = true;
    wheel->OnPointerDown();
    wheel->Turn(wheel->maximumSteeringAngle * 0.5f);
    Input::state().HoldAxis("Tilt", 0.25f);
    course.Steps(20);
  }
};

TEST(SetControlScheme, EachSchemeShowsItsControlsAndSteersWithItsOwnSource) {
  struct Case {
    int scheme;
    bool buttonsShown, wheelShown;
    float steer;
  };
  SchemeRig rig;
  EXPECT_TRUE(rig.buttons->activeSelf()) << "on-screen buttons until a scheme is chosen";
  EXPECT_FALSE(rig.wheel->gameObject().activeSelf());
  // Each source has its own value, so a wrong one is recognised at once, and so is a sum: −1 + 0.5
  // + 0.25 would give −0.25. Scheme 2 comes first and last, to be reached both from the buttons
  // and from the tilt scheme.
  for (Case c : {Case{2, false, true, 0.5f}, Case{0, true, false, -1.0f},
                 Case{1, false, false, 0.25f}, Case{2, false, true, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme);
    SetControlScheme::Select(c.scheme);
    EXPECT_EQ(SetControlScheme::controlScheme, c.scheme);
    EXPECT_EQ(rig.buttons->activeSelf(), c.buttonsShown);
    EXPECT_EQ(rig.wheel->gameObject().activeSelf(), c.wheelShown);
    rig.HoldEverySource();
    EXPECT_NEAR(rig.course.car->steerInput, c.steer, 1e-4f);
  }
}

TEST(SetControlScheme, IgnoresSchemesThatDoNotExist) {
  SchemeRig rig;
  // Starting from 2 and not from the default 0 shows that a bad index keeps the current scheme and
  // does not fall back to the buttons. −1 and 3 lie just outside the range 0 to 2.
  SetControlScheme::Select(2);
  for (int wrong : {-1, 3}) SetControlScheme::Select(wrong);
  EXPECT_EQ(SetControlScheme::controlScheme, 2);
  EXPECT_TRUE(rig.wheel->gameObject().activeSelf());
}

TEST(SetControlScheme, KeyboardDrivesAndSteersOnTopOfEveryScheme) {
  SchemeRig rig;
  InputState& keys = Input::state();
  for (int scheme : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "scheme " << scheme);
    SetControlScheme::Select(scheme);
    keys.PressKey("up");
    keys.PressKey("right");
    rig.course.Steps(2);
    EXPECT_EQ(rig.course.car->gasInput, 1);
    EXPECT_EQ(rig.course.car->steerInput, 1);
    // Up is let go before space goes down, so the gas has to fall to 0 while the brake rises to 1.
    keys.ReleaseAll();
    keys.PressKey("space");
    rig.course.Steps(2);
    EXPECT_EQ(rig.course.car->gasInput, 0);
    EXPECT_EQ(rig.course.car->brakeInput, 1);
    // Without this the space bar would still brake when the next scheme is tried.
    keys.ReleaseAll();
  }
}

TEST(SteeringWheel, SpringsBackToTheCentreOnceLetGo) {
  SchemeRig rig;
  SetControlScheme::Select(2);
  rig.wheel->OnPointerDown();
  // Far past the lock on purpose: the angle is held at −270 degrees, which reads as an input of
  // −1.
  rig.wheel->Turn(-1000);
  EXPECT_EQ(rig.wheel->input(), -1) << "the wheel stops at its lock";
  rig.wheel->OnPointerUp();
  rig.course.Steps(10);  // 0.2 s at 540 °/s brings back 108 of the 270 degrees
  EXPECT_NEAR(rig.wheel->angle, -270 + 108, 1);
  // About 162 degrees are left, or 0.3 s at 540 °/s, which is 15 steps. Thirty are plenty, and the
  // exact 0 shows that the wheel stops at the centre without swinging past it.
  rig.course.Steps(30);
  EXPECT_EQ(rig.wheel->angle, 0);
  EXPECT_EQ(rig.course.car->steerInput, 0);
}

}  // namespace
}  // namespace gb::test
