// The named axes from keys, gamepad and held on-screen controls, and key edges per frame.
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace gb {
namespace {

// Each row starts from a fresh InputState, feeds it the keys, one gamepad axis and an optional
// held control, then compares the named axis. Contributions add up: left and d give -1 + 1 = 0,
// while the right key plus a stick at 0.8 would be 1.8 and has to stop at 1.
TEST(InputState, AxesCombineKeysGamepadAndHeldControls) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    GamepadAxis padAxis;
    float padValue;
    float held;
    const char* axis;
    float expected;
  };
  const Case cases[] = {
      {"nothing pressed", {}, GamepadAxis::LeftX, 0, 0, "Horizontal", 0},
      {"right arrow", {"right"}, GamepadAxis::LeftX, 0, 0, "Horizontal", 1},
      {"A steers left", {"a"}, GamepadAxis::LeftX, 0, 0, "Horizontal", -1},
      {"both ways cancel", {"left", "d"}, GamepadAxis::LeftX, 0, 0, "Horizontal", 0},
      {"stick within the dead zone", {}, GamepadAxis::LeftX, 0.1f, 0, "Horizontal", 0},
      {"stick half right", {}, GamepadAxis::LeftX, 0.5f, 0, "Horizontal", 0.5f},
      {"key and stick clamp to 1", {"right"}, GamepadAxis::LeftX, 0.8f, 0, "Horizontal", 1},
      {"W drives", {"w"}, GamepadAxis::TriggerRight, 0, 0, "Vertical", 1},
      {"right trigger is throttle", {}, GamepadAxis::TriggerRight, 0.6f, 0, "Vertical", 0.6f},
      {"left trigger reverses", {}, GamepadAxis::TriggerLeft, 0.4f, 0, "Vertical", -0.4f},
      {"stick pushed forward (up is negative)", {}, GamepadAxis::LeftY, -1, 0, "Vertical", 1},
      {"on-screen pedal held", {}, GamepadAxis::LeftX, 0, 0.7f, "Vertical", 0.7f},
      {"unknown axis", {"right"}, GamepadAxis::LeftX, 1, 0, "Jump", 0},
  };
  for (const Case& c : cases) {
    InputState input;
    for (const char* k : c.keys) input.PressKey(k);
    input.SetGamepadAxis(c.padAxis, c.padValue);
    // A zero skips HoldAxis, so rows without an on-screen control read an axis that was not held
    // at all. The hold goes to the axis being read, as with the pedal's 0.7 on Vertical.
    if (c.held != 0) input.HoldAxis(c.axis, c.held);
    EXPECT_FLOAT_EQ(input.GetAxis(c.axis), c.expected) << c.what;
  }
}

TEST(InputState, KeyDownAndUpLastOneFrameAndRepeatsAreNotNewPresses) {
  InputState input;
  input.PressKey("space");
  EXPECT_TRUE(input.GetKeyDown("space"));
  // The new frame has to clear the down edge but keep the key held; otherwise the repeat that
  // follows would count as a second press.
  input.BeginFrame();
  input.PressKey("space");  // key repeat while held
  EXPECT_FALSE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  input.ReleaseKey("space");
  EXPECT_TRUE(input.GetKeyUp("space"));
  EXPECT_FALSE(input.GetKey("space"));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyUp("space"));
}

TEST(InputState, MouseXIsThisFramesMotionAndFocusLossReleasesEverything) {
  InputState input;
  input.MoveMouse({100, 50}, {15, 0});
  // Both moves fall in one frame, so their deltas add up to 15 + 5 = 20 pixels before the division
  // by kMousePixelsPerUnit.
  input.MoveMouse({105, 50}, {5, 0});
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20 / InputState::kMousePixelsPerUnit);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);

  input.PressKey("w");
  input.SetGamepadAxis(GamepadAxis::LeftX, 1);
  // Dropping the keys must still leave a key up edge for w in this frame, so code waiting for the
  // release gets it.
  input.ReleaseAll();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(input.GetKeyUp("w"));
}

}  // namespace
}  // namespace gb
