// Where the race's cards, banners and digits sit on a 1280x720 screen, against what the player
// must see at that moment: the start lamps and the car in the 3D view (found through the camera),
// the dial (drawn over a lesson's dimming) and the control a lesson teaches. And the result panel
// reads as one card: the heading, the two drivers, the rewards and the buttons on it, each
// reward's coin, amount and bonus side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraView.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehicleController.h"
#include "racing/GameHandler.h"
#include "support/GameData.h"

namespace gb::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return s.str();
}

/// The laid-out rectangle of the shown UI object `name`.
std::optional<Rect> Ui(const std::string& name) {
  Engine& engine = Engine::Current();
  for (const UiElement& e : UiLayout::Collect({&engine.activeScene()}, Vector2{kWidth, kHeight}))
    if (e.object->name == name) return e.rect;
  return std::nullopt;
}

/// Whether the shown UI object `above` is drawn after (over) the shown object `below`.
bool DrawnOver(const std::string& above, const std::string& below) {
  Engine& engine = Engine::Current();
  int at = 0, aboveAt = -1, belowAt = -1;
  for (const UiElement& e : UiLayout::Collect({&engine.activeScene()}, Vector2{kWidth, kHeight})) {
    if (e.object->name == above) aboveAt = at;
    if (e.object->name == below) belowAt = at;
    ++at;
  }
  return aboveAt >= 0 && belowAt >= 0 && aboveAt > belowAt;
}

/// The screen rectangle round a box in `object`'s own frame (`centre`, `size`), through the
/// camera that draws the scene now.
std::optional<Rect> OnScreen(const Transform& object, Vector3 centre, Vector3 size) {
  std::optional<CameraView> view = CameraView::Of(Engine::Current(), kWidth, kHeight);
  if (!view) return std::nullopt;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 local{centre.x + size.x * ((corner & 1) ? 0.5f : -0.5f),
                  centre.y + size.y * ((corner & 2) ? 0.5f : -0.5f),
                  centre.z + size.z * ((corner & 4) ? 0.5f : -0.5f)};
    std::optional<Vector3> at = view->ToScreen(object.TransformPoint(local));
    if (!at) return std::nullopt;
    x0 = std::min(x0, at->x), y0 = std::min(y0, at->y);
    x1 = std::max(x1, at->x), y1 = std::max(y1, at->y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

/// The four lamp housings of the start gantry together (each model fills its unit box).
std::optional<Rect> Lamps() {
  Scene& scene = Engine::Current().activeScene();
  std::optional<Rect> all;
  for (const char* name : {"LampOff0", "LampOff1", "LampOff2", "LampOff3"}) {
    GameObject* lamp = scene.Find(name, /*includeInactive=*/true);
    if (!lamp) return std::nullopt;
    std::optional<Rect> r = OnScreen(lamp->transform(), {0, 0, 0}, {1, 1, 1});
    if (!r) return std::nullopt;
    if (!all) {
      all = r;
      continue;
    }
    float x1 = std::max(all->x + all->width, r->x + r->width),
          y1 = std::max(all->y + all->height, r->y + r->height);
    all->x = std::min(all->x, r->x), all->y = std::min(all->y, r->y);
    all->width = x1 - all->x, all->height = y1 - all->y;
  }
  return all;
}

/// The player's vehicle: its body's collider box.
std::optional<Rect> Car() {
  GameHandler* race = GameHandler::Instance();
  VehicleController* car = race ? race->GetPlayerVehicle() : nullptr;
  if (!car) return std::nullopt;
  const Transform* body = car->transform().Find("Body");
  const BoxCollider* box = body ? body->gameObject().GetComponent<BoxCollider>() : nullptr;
  if (!box) return std::nullopt;
  return OnScreen(body->gameObject().transform(), box->center, box->size);
}

/// Fails unless `a` and `b` are both shown and apart.
void ExpectApart(const char* what, std::optional<Rect> a, const char* other,
                 std::optional<Rect> b) {
  ASSERT_TRUE(a) << what << " is not on screen";
  ASSERT_TRUE(b) << other << " is not on screen";
  EXPECT_FALSE(a->Overlaps(*b)) << what << " at " << Describe(*a) << " covers " << other << " at "
                                << Describe(*b);
}

/// The result's parts all on its card, and each reward's coin, amount (four digits at most) and
/// bonus in a row with no gap wider than a digit.
void ExpectOneCard(const Rect& card, const char* heading, const char* action) {
  for (const char* part :
       {heading, "WinnerCard", "LoserCard", "YourReward", "RivalReward", action, "MenuButton"}) {
    std::optional<Rect> r = Ui(part);
    ASSERT_TRUE(r) << part;
    EXPECT_TRUE(card.Contains(*r))
        << part << " at " << Describe(*r) << " is off the card at " << Describe(card);
  }
  ExpectApart("the rewards", Ui("RivalReward"), "the buttons", Ui(action));

  struct Row {
    const char* row;
    const char* coin;
    const char* amount;
    const char* bonus;
  };
  for (const Row& r : std::array<Row, 2>{
           {{"YourReward", "YourRewardCoin", "PlayerReward", "PlayerBonus"},
            {"RivalReward", "RivalRewardCoin", "OpponentReward", "OpponentBonus"}}}) {
    std::optional<Rect> row = Ui(r.row), coin = Ui(r.coin), amount = Ui(r.amount),
                        bonus = Ui(r.bonus);
    ASSERT_TRUE(row && coin && amount && bonus) << r.row;
    EXPECT_GE(amount->x, coin->x + coin->width) << r.row;
    EXPECT_LE(amount->x - (coin->x + coin->width), 12) << r.row << ": coin far from its amount";
    EXPECT_GE(bonus->x, amount->x + amount->width) << r.row;
    EXPECT_LE(bonus->x - (amount->x + amount->width), 20) << r.row << ": bonus far from amount";
    EXPECT_TRUE(row->Contains(*bonus)) << r.row;
  }
}

class RaceScreenLayout : public ::testing::Test {
 protected:
  void Run(const std::string& script) {
    ASSERT_EQ(runner_.RunText(script, "race"), ScenarioRunner::kExitPassed) << out_.str();
  }
  std::ostringstream out_;
  ScenarioRunner runner_{GameDataOptions(), out_};
};

TEST_F(RaceScreenLayout, LessonsCountdownAndVerdictsLeaveTheLampsCarAndControlsInView) {
  // The gas lesson: its card on the left half, clear of the lamps and the dial; the marker it
  // points at on the right half, which is the gas pedal.
  Run("launch 4\nuntil active TutorialGas == true timeout 8\nframes 30\n");
  std::optional<Rect> dial = Ui("DialRim"), pedal = Ui("Play");
  ExpectApart("the gas lesson", Ui("GasCard"), "the lamps", Lamps());
  ExpectApart("the gas lesson", Ui("GasCard"), "the dial", dial);
  ExpectApart("the gas lesson", Ui("GasCard"), "the gas pedal", pedal);
  std::optional<Rect> marker = Ui("GasMarker");
  ASSERT_TRUE(marker && pedal);
  EXPECT_TRUE(pedal->Contains(*marker)) << "the gas marker at " << Describe(*marker);
  EXPECT_TRUE(DrawnOver("DialRim", "TutorialGas")) << "the dial the lesson speaks of is dimmed";

  // The countdown: its hint beside the lamps, its digits between the lamps and the car.
  Run("tap TutorialGasButton\nframes 30\n");
  ExpectApart("the countdown's hint", Ui("CountHint"), "the lamps", Lamps());
  ExpectApart("the countdown's hint", Ui("CountHint"), "the dial", dial);
  ExpectApart("the countdown's hint", Ui("CountHint"), "the digit", Ui("Count0"));
  ExpectApart("the digit 3", Ui("Count0"), "the lamps", Lamps());
  ExpectApart("the digit 3", Ui("Count0"), "the car", Car());

  // GO: the launch's verdict leaves the green lamps to be seen.
  Run("until GameHandler.isGameStart == true timeout 5\nframes 1\n");
  std::optional<Rect> verdict;
  for (const char* banner : {"Perfect", "Early", "Late"})
    if (!verdict) verdict = Ui(banner);
  ExpectApart("the launch's verdict", verdict, "the lamps", Lamps());
  ExpectApart("the launch's verdict", verdict, "the car", Car());

  // The gear lesson: its card above the gear button, clear of it and of the dial, its arrow
  // between the two, over the button.
  Run("frames 2\nuntil vehicle inwindow == true timeout 10\nshift\nframes 20\n"
      "until active TutorialGear == true timeout 10\nframes 20\n");
  std::optional<Rect> button = Ui("GearUpButton"), card = Ui("GearCard"), arrow = Ui("GearArrow");
  ExpectApart("the gear lesson", card, "the gear button", button);
  ExpectApart("the gear lesson", card, "the dial", Ui("DialRim"));
  EXPECT_TRUE(DrawnOver("DialRim", "TutorialGear")) << "the dial the lesson speaks of is dimmed";
  ASSERT_TRUE(arrow && button && card);
  EXPECT_GE(arrow->y, card->y + card->height - 1) << "the arrow starts under the card";
  EXPECT_LE(arrow->y + arrow->height, button->y) << "the arrow ends over the button";
  EXPECT_TRUE(arrow->x >= button->x && arrow->x + arrow->width <= button->x + button->width)
      << "the arrow at " << Describe(*arrow) << " points at the button at " << Describe(*button);
}

TEST_F(RaceScreenLayout, TheResultIsOneCardWithEachRewardsFiguresTogether) {
  // A won race's panel is joined by the large banner two seconds on and keeps its slot clear
  // from the start; a lost one is not, and has the whole screen.
  struct Case {
    const char* result;
    const char* heading;
    const char* action;
    const char* banner;
    bool fullSize;
  };
  for (const Case& c : {Case{"WinResult", "WinHeading", "NextButton", "visible", false},
                        Case{"FailedResult", "LoseHeading", "RetryButton", "hidden", true}}) {
    SCOPED_TRACE(c.result);
    std::ostringstream out;
    ScenarioRunner runner(GameDataOptions(), out);
    auto run = [&](const std::string& script) {
      ASSERT_EQ(runner.RunText(script, "result"), ScenarioRunner::kExitPassed) << out.str();
    };
    run(std::string("pref set int RacingTutorial 1\npref set string PlayerName Sam\n") +
        "pref set string OpponentName Rex\nlaunch 4\nframes 2\ncall GameHandler." + c.result +
        "\nuntil active ResultPanel == true timeout 10\nframes 1\n");
    std::optional<Rect> opened = Ui("ResultCard");
    run(std::string("wait 3\nexpect ad largebanner ") + c.banner + "\n");
    std::optional<Rect> card = Ui("ResultCard");
    ASSERT_TRUE(opened && card);
    EXPECT_EQ(*opened, *card) << "the card moved from " << Describe(*opened) << " to "
                              << Describe(*card);
    if (c.fullSize) {
      EXPECT_EQ(card->width, 900) << "the card at " << Describe(*card);
    }
    ExpectOneCard(*card, c.heading, c.action);
  }
}

}  // namespace
}  // namespace gb::test
