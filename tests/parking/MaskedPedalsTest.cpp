// The on-screen pedals and steering wheel of a parking level take a finger only on their painted
// shape: the rounded corners of a pedal and the outside of the wheel let it through.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "support/ParkingLevel.h"

namespace gb::test {
namespace {

constexpr Vector2 kScreen{1280, 720};

TEST(MaskedPedals, APressOnTheRoundedCornerMissesThePedal) {
  ParkingLevel level(2);
  ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
  auto* events = level.scene().engine().FindObjectOfType<EventSystem>();
  ASSERT_NE(events, nullptr);
  GameObject& gas = level.Named("GasPedal");
  // The gas pedal is 150 px square, centred 110 px in from the bottom-right corner.
  struct Case {
    Vector2 at;
    bool held;
  } cases[] = {
      {{1170, 610}, true}, {{1098, 538}, false}, {{1170, 538}, true}, {{1242, 682}, false}};
  for (const Case& c : cases) {
    events->PointerDown(c.at, kScreen, 1);
    EXPECT_EQ(events->IsPressed(gas), c.held) << c.at.x << ", " << c.at.y;
    events->PointerUp(c.at, kScreen, 1);
  }
}

}  // namespace
}  // namespace gb::test
