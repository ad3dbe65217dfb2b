// What the menu scene draws with: the level buttons' marks are sprites the UI can paint (the
// scene names them in `MenuHandler`'s fields, not in any image, so the scene-wide sprite check
// does not see them); a level list that is not scrolled to the newest level opens at its first
// card, not with half the view empty; the top bar holds its controls without overlaps; a full
// energy meter shows its badge rather than a stopped clock; and no upright piece of the showroom
// stands across the turntable from either of the menu's camera positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "menu/MenuHandler.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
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

TEST(MenuLook, MainMenuButtonsStandApartAndTheTopBarHoldsItsControls) {
  std::ostringstream out;
  ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
  ASSERT_EQ(runner.RunText("pref set string PlayerProfile x\nlaunch 1\nframes 2\n", "menu.scn"),
            ScenarioRunner::kExitPassed)
      << out.str();
  Engine& engine = Engine::Current();
  GameObject* panel = engine.Find("MainPanel");
  ASSERT_TRUE(panel);
  std::vector<UiElement> buttons;
  for (const UiElement& e : UiLayout::Collect({&engine.activeScene()}, Vector2{1280, 720}))
    if (e.object->transform().parent() == &panel->transform() && e.object->GetComponent<Button>())
      buttons.push_back(e);
  ASSERT_GE(buttons.size(), 8u);
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(buttons[i].rect.Overlaps(buttons[j].rect))
          << buttons[i].object->name << " overlaps " << buttons[j].object->name;

  std::optional<Rect> bar = RectOf("TopBar");
  ASSERT_TRUE(bar);
  for (const char* name : {"ProfileButton", "EnergyIcon", "EnergyText", "EnergyFull",
                           "EnergyButton", "CoinsIcon", "CoinsText"}) {
    std::optional<Rect> r = RectOf(name);
    ASSERT_TRUE(r) << name << " is not on screen";
    EXPECT_TRUE(bar->Contains(*r)) << name << " leaves the top bar";
  }
  std::optional<Rect> title = RectOf("MenuTitle");
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->Overlaps(*bar)) << "the title runs under the top bar";
}

TEST(MenuLook, FullMeterShowsItsBadgeAndACountingOneItsCountdown) {
  // The labels keep the meter's own text either way; only which of label and badge shows
  // changes. The energy panel's count repeats the stored count (a meter below its maximum with
  // no stored step time steps up once on the first frame).
  struct Case {
    int energy;
    bool full;
  } cases[] = {{5, true}, {3, false}};
  for (const Case& c : cases) {
    std::ostringstream out;
    ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
    std::string script = "pref set string PlayerProfile x\npref set int Energy " +
                         std::to_string(c.energy) +
                         "\nlaunch 1\nframes 2\ntap EnergyButton\nframes 2\n";
    ASSERT_EQ(runner.RunText(script, "energy.scn"), ScenarioRunner::kExitPassed) << out.str();
    Engine& engine = Engine::Current();
    for (auto [timerName, badgeName] : {std::pair{"EnergyTimer", "EnergyFull"},
                                        std::pair{"EnergyPanelTimer", "EnergyPanelFull"}}) {
      GameObject* timer = engine.Find(timerName, true);
      GameObject* badge = engine.Find(badgeName, true);
      ASSERT_TRUE(timer && badge) << timerName;
      Text* label = timer->GetComponent<Text>();
      ASSERT_TRUE(label);
      EXPECT_EQ(label->text == "00:00:00", c.full) << timerName << " reads " << label->text;
      EXPECT_EQ(label->enabled(), !c.full) << timerName << " with " << c.energy << " energy";
      EXPECT_EQ(badge->activeSelf(), c.full) << badgeName << " with " << c.energy << " energy";
    }
    GameObject* count = engine.Find("EnergyPanelCount");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetComponent<Text>()->text, std::to_string(engine.prefs().GetInt("Energy")));
  }
}

/// Where `world` lands across a 1280x720 screen seen by `camera`.
float ScreenX(const Camera& camera, Vector3 world) {
  Vector3 p = camera.transform().InverseTransformPoint(world);
  float focal = 360 / std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360);
  return 640 + p.x / p.z * focal;
}

struct Span {
  float low = 1e9f, high = -1e9f;
  void Add(float x) { low = std::min(low, x), high = std::max(high, x); }
};

TEST(MenuLook, NoShowroomPillarStandsAcrossTheTurntable) {
  std::ostringstream out;
  ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
  ASSERT_EQ(runner.RunText("pref set string PlayerProfile x\nlaunch 1\nframes 2\n", "menu.scn"),
            ScenarioRunner::kExitPassed)
      << out.str();
  Engine& engine = Engine::Current();
  GameObject* showroom = engine.Find("Showroom");
  GameObject* turntable = engine.Find("GarageModels/TurntableRim");
  GameObject* cameraObject = engine.Find("MenuCamera");
  ASSERT_TRUE(showroom && turntable && cameraObject);
  Camera& camera = *cameraObject->GetComponent<Camera>();

  // The upright pieces: boxes at least three times as tall as they are wide.
  std::vector<MeshRenderer*> uprights;
  std::vector<Transform*> pending{&showroom->transform()};
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    for (Transform* child : t->children()) pending.push_back(child);
    MeshRenderer* renderer = t->gameObject().GetComponent<MeshRenderer>();
    Vector3 size = t->lossyScale();
    if (renderer && renderer->mesh == "box" && size.y > 3 * std::max(size.x, size.z))
      uprights.push_back(renderer);
  }
  ASSERT_FALSE(uprights.empty());

  for (const char* view : {"menu", "garage"}) {
    if (std::string(view) == "garage") {
      ASSERT_EQ(runner.RunText("tap GarageButton\nframes 2\n", "garage.scn"),
                ScenarioRunner::kExitPassed)
          << out.str();
    }
    // A vehicle turning on the table stays inside the rim's circle and under 2.2 m.
    Span table;
    Vector3 centre = turntable->transform().position();
    float radius = turntable->transform().lossyScale().x / 2;
    for (int i = 0; i < 32; ++i) {
      float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 32;
      for (float height : {0.0f, 2.2f})
        table.Add(
            ScreenX(camera, centre + Vector3{radius * std::sin(a), height, radius * std::cos(a)}));
    }
    for (MeshRenderer* upright : uprights) {
      Span piece;
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
          for (float z : {-0.5f, 0.5f})
            piece.Add(ScreenX(camera, upright->transform().TransformPoint({x, y, z})));
      EXPECT_TRUE(piece.high < table.low || piece.low > table.high)
          << upright->gameObject().name << " (" << piece.low << ".." << piece.high
          << " px) stands across the turntable (" << table.low << ".." << table.high
          << " px) in the " << view << " view";
    }
  }
}

}  // namespace
}  // namespace gb::test
