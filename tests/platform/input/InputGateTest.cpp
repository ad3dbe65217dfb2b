// What reaches the game while a full-screen overlay holds the input: no key, button or press,
// the game letting go of what it held when the overlay came up, and releases and stick
// positions coming back when it goes.
#include <gtest/gtest.h>

#include "platform/input/InputGate.h"

namespace gb {
namespace {

TEST(InputGate, KeysReachTheGameOnlyWhileNothingHoldsTheInput) {
  InputState input;
  InputGate gate(input);
  EXPECT_TRUE(gate.KeyDown("up"));
  EXPECT_TRUE(input.GetKey("up"));

  // An ad comes up while the player holds Up: the car lets go of the throttle at once.
  input.BeginFrame();
  EXPECT_TRUE(gate.SetCaptured(true));
  EXPECT_FALSE(gate.SetCaptured(true)) << "the hold begins once";
  EXPECT_FALSE(input.GetKey("up"));
  EXPECT_TRUE(input.GetKeyUp("up"));
  EXPECT_EQ(input.GetAxis("Vertical"), 0);

  // Esc, the arrows, E and Q and the pad's Start do nothing to the game behind it.
  input.BeginFrame();
  for (const char* key : {"escape", "left", "e", "q", "return", "gamepad start"}) {
    EXPECT_FALSE(gate.KeyDown(key)) << key;
    EXPECT_FALSE(input.GetKey(key)) << key;
    EXPECT_FALSE(input.GetKeyDown(key)) << key;
  }
  EXPECT_FALSE(gate.PointerDownReachesGame());
  gate.MouseButton(0, true);
  EXPECT_FALSE(input.GetMouseButton(0));

  // Keys held through the overlay count again only once pressed again.
  input.BeginFrame();
  gate.SetCaptured(false);
  EXPECT_FALSE(input.GetKey("left"));
  gate.KeyUp("left");
  EXPECT_FALSE(input.GetKeyUp("left")) << "a release of a key the game never had is nothing";
  EXPECT_TRUE(gate.KeyDown("left"));
  EXPECT_EQ(input.GetAxis("Horizontal"), -1);
  EXPECT_TRUE(gate.PointerDownReachesGame());
}

TEST(InputGate, ReleasesPassAndSticksReadWhereTheyAreWhenTheHoldEnds) {
  InputState input;
  InputGate gate(input);
  gate.MouseButton(0, true);
  gate.SetGamepadAxis(GamepadAxis::TriggerRight, 0.8f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.8f);

  gate.SetCaptured(true);
  EXPECT_EQ(input.GetAxis("Vertical"), 0) << "the trigger stops driving under the overlay";
  gate.SetGamepadAxis(GamepadAxis::TriggerRight, 0.5f);
  gate.SetGamepadAxis(GamepadAxis::LeftX, -0.6f);
  EXPECT_EQ(input.GetAxis("Vertical"), 0);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);

  gate.SetCaptured(false);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f);
  gate.MouseButton(0, false);
  EXPECT_FALSE(input.GetMouseButton(0));
}

}  // namespace
}  // namespace gb
