// What the menu scene draws with: the level buttons' marks are sprites the UI can paint (the
// scene names them in `MenuHandler`'s fields, not in any image, so the scene-wide sprite check
// does not see them); and a level list that is not scrolled to the newest level opens at its
// first card, not with half the view empty.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "menu/MenuHandler.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/UiLayout.h"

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

/// The screen rectangle of the UI object `name` in the active scene, laid out at 1280x720.
std::optional<Rect> RectOf(const std::string& name) {
  Engine& engine = Engine::Current();
  for (const UiElement& e : UiLayout::Collect({&engine.activeScene()}, Vector2{1280, 720}))
    if (e.object->name == name) return e.rect;
  return std::nullopt;
}

TEST(MenuLook, LevelListsOpenAtTheirFirstCard) {
  // The menu scrolls one list to the newest level: the parking list while parking is unfinished,
  // else the offroad list. The other opens where the scene put it.
  struct Case {
    const char* setup;
    const char* modeButton;
    const char* view;
    const char* firstCard;
  } cases[] = {
      {"", "OffRoad", "OffroadLevelScroll", "OffroadLevel1"},
      {"pref set int UnlockLevels1 30\npref set int UnlockLevels2 10\n", "Parking",
       "ParkingLevelScroll", "ParkingLevel1"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
    std::string script =
        std::string("pref set string PlayerProfile x\npref set string OffroadMode Open\n") +
        c.setup + "launch 1\nframes 1\ntap " + c.modeButton + "\nwait 1\n";
    ASSERT_EQ(runner.RunText(script, "lists.scn"), ScenarioRunner::kExitPassed) << out.str();
    std::optional<Rect> view = RectOf(c.view), card = RectOf(c.firstCard);
    ASSERT_TRUE(view && card) << c.view << ", " << c.firstCard;
    EXPECT_GE(card->x, view->x) << c.firstCard << " starts left of its list";
    EXPECT_LT(card->x - view->x, card->width / 2)
        << c.firstCard << " starts " << card->x - view->x << " px into its list, leaving it empty";
  }
}

}  // namespace
}  // namespace gb::test
