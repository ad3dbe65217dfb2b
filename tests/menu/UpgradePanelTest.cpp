// The upgrade panel marks the item Buy would buy: the engine when it opens, then whichever item
// the player taps, and only that one; Buy keeps the mark where it is.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "menu/ShopMenu.h"
#include "platform/engine/Engine.h"

namespace gb::test {
namespace {

TEST(UpgradePanel, MarksTheSelectedItemOnly) {
  std::ostringstream out;
  ScenarioRunner runner{ParseCommandLine({"--headless"}).options, out};
  auto run = [&](const std::string& script) {
    return runner.RunText(script, "upgrade.scn") == ScenarioRunner::kExitPassed;
  };
  ASSERT_TRUE(
      run("pref set string PlayerProfile x\npref set int Coins 5000\nlaunch 1\nframes 1\n"
          "tap GarageButton\ntap UpgradeButton\n"))
      << out.str();
  ShopMenu* shop = runner.app()->engine().FindObjectOfType<ShopMenu>();
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->upgradeItems.size(), 4u);
  auto marked = [&] {
    int chosen = -1, count = 0;
    for (size_t k = 0; k < shop->upgradeItems.size(); ++k) {
      const Color& c = shop->upgradeItems[k]->color;
      const Color& want = shop->chosenItemColor;
      if (c.r == want.r && c.g == want.g && c.b == want.b) {
        chosen = static_cast<int>(k);
        ++count;
      }
    }
    return count == 1 ? chosen : -1;
  };
  EXPECT_EQ(marked(), 0) << "the engine, as the panel opens";
  const struct {
    const char* tap;
    int item;
  } taps[] = {{"ExhaustItem", 2}, {"BodyItem", 3}, {"BuyUpgradeButton", 3}, {"ChipTuningItem", 1}};
  for (const auto& t : taps) {
    ASSERT_TRUE(run(std::string("tap ") + t.tap + "\n")) << out.str();
    EXPECT_EQ(marked(), t.item) << "after " << t.tap;
  }
}

}  // namespace
}  // namespace gb::test
