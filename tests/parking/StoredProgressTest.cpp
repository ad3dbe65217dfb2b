// A parking level started or completed on a store holding values play never writes: the level
// number, the driven vehicle, the unlock count and the coin balance.
#include <gtest/gtest.h>

#include <limits>

#include "core/PrefKeys.h"
#include "parking/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/ParkingLevel.h"

namespace gb {
namespace {

constexpr int32_t kIntTop = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntBottom = std::numeric_limits<int32_t>::min();

TEST(ParkingStoredNumbers, ALevelOutsideOneToThirtyStillBuildsACourseWithTheVehicleOnIt) {
  struct Case {
    int32_t stored;
    int level;
  };
  const Case cases[] = {{-1, 1}, {0, 1}, {30, 30}, {31, 30}, {kIntTop, 30}, {kIntBottom, 1}};
  for (const Case& c : cases) {
    test::ParkingLevel parking(c.stored, /*vehicle=*/kIntTop);
    ASSERT_EQ(parking.Run("frames 1\n"), 0) << parking.output();
    GameManager& gm = *GameManager::Instance();
    EXPECT_EQ(gm.CurrentLevel, c.level) << c.stored;
    PlayerPrefs& prefs = Engine::Current().prefs();
    EXPECT_EQ(prefs.GetInt(keys::Mode1Level), c.level) << c.stored;
    GameObject* course = gm.Levels[static_cast<size_t>(c.level - 1)].get();
    ASSERT_TRUE(course) << c.stored;
    EXPECT_TRUE(course->activeSelf()) << c.stored;
    EXPECT_TRUE(course->transform().Find("Bay")) << c.stored;
    // The vehicle stands on the course, not 50 m below the ground where the unused ones wait.
    EXPECT_EQ(gm.DrivenVehicle(), gm.Varno[0].get()) << "a damaged vehicle number drives vehicle 0";
    EXPECT_EQ(prefs.GetInt(keys::CurrentVarno), 0);
    EXPECT_GT(gm.DrivenVehicle()->transform().position().y, -1.0f) << c.stored;
  }
}

TEST(ParkingStoredNumbers, ACompletionSaturatesTheBalanceAndRaisesADamagedUnlockCountFromZero) {
  test::ParkingLevel parking(3, 0,
                             "pref set int Coins 2147483547\npref set int UnlockLevels1 -5\n");
  ASSERT_EQ(parking.Run("frames 1\ncall GameManager.Completed\n"), 0) << parking.output();
  PlayerPrefs& prefs = Engine::Current().prefs();
  EXPECT_EQ(prefs.GetInt(keys::Coins), kIntTop) << "a reward near the top holds there, never wraps";
  EXPECT_EQ(prefs.GetInt(keys::UnlockLevels1), 1);
}

}  // namespace
}  // namespace gb
