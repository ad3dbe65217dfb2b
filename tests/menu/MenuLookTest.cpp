// What the menu scene draws with: the level buttons' marks are sprites the UI can paint (the
// scene names them in `MenuHandler`'s fields, not in any image, so the scene-wide sprite check
// does not see them).
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "menu/MenuHandler.h"
#include "platform/render/SpritePainter.h"

namespace gb::test {
namespace {

TEST(MenuLook, LevelMarksAreSpritesTheUiCanPaint) {
  std::ostringstream out;
  ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
  ASSERT_EQ(runner.RunText("pref set string PlayerProfile x\nlaunch 1\nframes 1\n", "setup.scn"),
            ScenarioRunner::kExitPassed)
      << out.str();
  MenuHandler* menu = MenuHandler::Instance();
  ASSERT_TRUE(menu);
  for (const std::string& sprite : {menu->SelectedImg, menu->CompletedImg})
    EXPECT_TRUE(SpritePainter::IsKnown(sprite)) << sprite;
}

}  // namespace
}  // namespace gb::test
