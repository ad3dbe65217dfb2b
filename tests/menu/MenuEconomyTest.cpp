// The menu's economy where a script would be clumsy: level button marking and the scroll target,
// the countdown format, the upgrade record and its keys, purchase events, and the input field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "core/PrefKeys.h"
#include "menu/EnergyManager.h"
#include "menu/MatchMaking.h"
#include "menu/MenuHandler.h"
#include "menu/ShopMenu.h"
#include "menu/VehicleUpgrade.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "support/GameData.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// The real game headless, with the store seeded by `setup` lines, one menu frame run.
struct Menu {
  // Declared before `runner`, which is constructed with it: members are initialized in declaration
  // order and destroyed in reverse, so the stream outlives the runner.
  std::ostringstream out;
  ScenarioRunner runner;
  explicit Menu(const std::string& setup) : runner(ParseCommandLine({"--headless"}).options, out) {
    // The seed runs before `launch 1`, so the first scene already starts from those preferences.
    // The pieces are joined as plain text, so each `setup` must end its last line with a newline.
    int code = runner.RunText(setup + "pref set string PlayerProfile x\nlaunch 1\nframes 1\n",
                              "setup.scn");
    EXPECT_EQ(code, ScenarioRunner::kExitPassed) << out.str();
  }
  Engine& engine() { return runner.app()->engine(); }
  PlayerPrefs& prefs() { return runner.app()->prefs(); }
  // Passing `true` makes the search cover inactive objects too; tests that assert a panel is
  // hidden still have to find it first.
  GameObject& object(const std::string& name) {
    GameObject* o = engine().Find(name, true);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  std::string sprite(const std::string& name) { return object(name).GetComponent<Image>()->sprite; }
  bool interactable(const std::string& name) {
    return object(name).GetComponent<Button>()->interactable;
  }
  // Only a script error fails here, with everything printed so far attached; other exit codes are
  // let through.
  void run(const std::string& script) {
    EXPECT_NE(runner.RunText(script, "step.scn"), ScenarioRunner::kExitScriptError) << out.str();
  }
};

// Every stored number the menu indexes with or adds to, seeded at -1, 0, its top, one past it and
// the int's top: the menu starts, and each key is brought into range, with a log line, and stored.
TEST(MenuStoredNumbers, EachKeyIsHeldToItsRangeAtTheRead) {
  constexpr int32_t kIntTop = std::numeric_limits<int32_t>::max();
  struct Key {
    std::string name;
    // The highest value that still counts as inside; the lowest is 0 for every key.
    int32_t top;
    int32_t outsideReadsAs;  // -1: the nearer end
  };
  const Key keys[] = {
      {"Coins", kIntTop, -1},
      {"UnlockLevels1", 30, -1},
      {"UnlockLevels2", 10, -1},
      {"_CurrentVarno", 5, 0},  // vehicle 0, the one always owned
      {"Energy", kIntTop, -1},
      {"engineUpgradeLevel0", 5, -1},
      {"chipTuningUpgradeLevel2", 5, -1},
      {"exhaustUpgradeLevel4", 5, -1},
      {"bodyUpgradeLevel5", 5, -1},
      {"Speed1", VehicleUpgrade::kMostSpeed, -1},
      {"Torque0", VehicleUpgrade::kMostTorque, -1},
      {"Weight3", VehicleUpgrade::kMostWeight, -1},
  };
  enum Column { MinusOne, Zero, Top, PastTop, IntTop };
  for (Column column : {MinusOne, Zero, Top, PastTop, IntTop}) {
    // Returns 64 bits because one past the top of an unbounded key does not fit an int: for Coins
    // that is 2147483648. Such a cell cannot be stored, so both loops below leave it out.
    auto seeded = [&](const Key& k) -> int64_t {
      switch (column) {
        case MinusOne:
          return -1;
        case Zero:
          return 0;
        case Top:
          return k.top;
        case PastTop:
          return int64_t{k.top} + 1;
        case IntTop:
          return kIntTop;
      }
      return 0;
    };
    // The energy step is not due in the first frame.
    std::string seed =
        "device clock 639028656000000000\npref set string EnergyTime 639028656000000000\n";
    for (const Key& k : keys)
      if (seeded(k) <= kIntTop)
        seed += "pref set int " + k.name + " " + std::to_string(seeded(k)) + "\n";
    // Must exist before `menu`, whose constructor launches the scene; the range messages are
    // logged during that start.
    log::Capture lines;
    Menu menu(seed);
    for (const Key& k : keys) {
      int64_t value = seeded(k);
      if (value > kIntTop) continue;
      bool inside = value >= 0 && value <= k.top;
      // A value in range comes back unchanged. UnlockLevels1 seeded with 31 reads 30 and with -1
      // reads 0, while _CurrentVarno seeded with 6 reads 0 rather than its top of 5.
      int64_t expected = inside                  ? value
                         : k.outsideReadsAs >= 0 ? k.outsideReadsAs
                                                 : std::clamp<int64_t>(value, 0, k.top);
      EXPECT_EQ(menu.prefs().GetInt(k.name), expected) << k.name << " = " << value;
      // Checked in both directions: a value outside the range must produce its line, and one
      // inside, both ends included, must not.
      EXPECT_EQ(lines.contains("stored '" + k.name + "' = " + std::to_string(value) +
                               " is outside 0.." + std::to_string(k.top)),
                !inside)
          << k.name << " = " << value << "\n"
          << lines.text();
    }
  }
}

TEST(MenuStoredNumbers, DamagedValuesLeaveTheGarageAndMenuWorking) {
  Menu menu(
      "pref set int _CurrentVarno 2147483647\npref set int engineUpgradeLevel0 -1\n"
      "pref set int Torque0 2147483647\npref set int Coins 2500\npref set int UnlockLevels1 "
      "2147483647\n");
  // The oversized count is brought down to 30, so the last parking button counts as completed.
  EXPECT_EQ(menu.sprite("ParkingLevel30"), "level_completed");
  // The engine's first level costs its first price; the torque gains its 100 from the ceiling.
  menu.run("call ShopMenu.UpgradeVehicle 0\n");
  // 2500 coins less the first engine price of 2000.
  EXPECT_EQ(menu.prefs().GetInt(keys::Coins), 500);
  // The stored -1 is read as 0 before the purchase adds one.
  EXPECT_EQ(menu.prefs().GetInt("engineUpgradeLevel0"), 1);
  // The ceiling holds when a stored figure is read, not when an upgrade is added, so the stored
  // result may lie 100 above it.
  EXPECT_EQ(menu.prefs().GetInt("Torque0"), VehicleUpgrade::kMostTorque + 100);
  menu.run("call ShopMenu._Next\n");
  EXPECT_EQ(ShopMenu::Instance()->CurrentVarno, 1);
  menu.run("call ShopMenu.CustomSelect 2147483647\ncall ShopMenu._Next\n");
  // 2147483648 = 6 * 357913941 + 2, so stepping on from the largest int lands on vehicle 2.
  EXPECT_EQ(ShopMenu::Instance()->CurrentVarno, 2) << "(2^31 - 1 + 1) mod 6, without overflow";
}

TEST(MenuLevels, MarksCompletedAndNewestButtonsAndScrollsToTheNext) {
  struct Case {
    int unlocked;
    int completedUpTo;  // buttons 1..completedUpTo show completed
    int newest;         // button number shown as the newest level, 0 for none
    int highestOpen;    // highest interactable button
    float parkingX;     // content positions: minus the target button's place in its list
    float offroadX;
  };
  // Buttons sit 220 apart, the first centred at 110; a list not scrolled stays where the scene
  // put it, its first button at the view's left edge.
  constexpr float kUnscrolled = -590;
  // Button n is centred at 220 * (n - 1) + 110. The target is the button after the newest, capped
  // at the last one: with 1 level done the newest is button 2 and the list moves to 550, the
  // centre of button 3; with 29 done it stays on button 30 at 6490. Only once all 30 are done does
  // the offroad list move instead of the parking list.
  const Case cases[] = {
      {0, 0, 1, 1, -(220 * 1 + 110), kUnscrolled},  // the first level is open from the start
      {1, 1, 2, 2, -(220 * 2 + 110), kUnscrolled},
      {29, 29, 30, 30, -(220 * 29 + 110), kUnscrolled},
      {30, 30, 0, 30, kUnscrolled,
       -(220 * 1 + 110)},  // all parking done: offroad button 1 (no offroad level done)
  };
  for (const Case& c : cases) {
    Menu menu("pref set int UnlockLevels1 " + std::to_string(c.unlocked) + "\n");
    for (int level = 1; level <= 30; ++level) {
      std::string name = "ParkingLevel" + std::to_string(level);
      // Completed is tested first, then newest, and the rest are locked. With all 30 done `newest`
      // is 0, which matches no button.
      std::string expected = level <= c.completedUpTo ? "level_completed"
                             : level == c.newest      ? "level_selected"
                                                      : "level_locked";
      EXPECT_EQ(menu.sprite(name), expected) << c.unlocked << " " << name;
      // The newest level can be pressed as well as the completed ones, so the open range reaches
      // one past the completed range until the list runs out.
      EXPECT_EQ(menu.interactable(name), level <= c.highestOpen) << c.unlocked << " " << name;
    }
    EXPECT_FLOAT_EQ(
        menu.object("ParkingLevelContent").GetComponent<RectTransform>()->anchoredPosition.x,
        c.parkingX)
        << c.unlocked;
    EXPECT_FLOAT_EQ(
        menu.object("OffroadLevelContent").GetComponent<RectTransform>()->anchoredPosition.x,
        c.offroadX)
        << c.unlocked;
  }
}

TEST(MenuLevels, UnlockAllOpensEveryButtonWithoutCoins) {
  // A small balance shows two things at once: the unlocks go through without enough coins for
  // them, and the 7 is still there afterwards.
  Menu menu("pref set int Coins 7\n");
  menu.run(
      "call MenuHandler.BuyMode2Levels\ncall MenuHandler.BuyMode1Levels\ncall "
      "MenuHandler.BuyMode3Levels\n");
  EXPECT_TRUE(menu.interactable("ParkingLevel30"));
  EXPECT_TRUE(menu.interactable("OffroadLevel10"));
  EXPECT_EQ(menu.prefs().GetInt(keys::UnlockLevels1), 30);
  EXPECT_EQ(menu.prefs().GetInt(keys::UnlockLevels2), 10);
  EXPECT_EQ(menu.prefs().GetInt(keys::UnlockLevels3), 10);
  EXPECT_EQ(menu.prefs().GetInt(keys::Coins), 7);
}

TEST(MenuLevels, ARaceRequestFromALevelFillsEnergyAndOpensMatchmakingLater) {
  Menu menu("pref set string Mode Racing\n");
  // The request is static: set it, then come back to the menu.
  menu.run(
      "call MenuHandler.LoadScene 2\nuntil scene == 2 timeout 2\nset "
      "MenuHandler.isLevelSelectPannel true\n"
      "call GameManager.LoadScene 1\nuntil scene == 1 timeout 2\nframes 1\n");
  EXPECT_EQ(menu.prefs().GetInt(keys::Energy), 100);
  EXPECT_EQ(menu.prefs().GetInt(keys::Mode3Level), 1);
  // Energy and level are already stored after the first frame, but the panel opens on a delay, so
  // it must still be hidden here and visible 2.05 seconds later.
  EXPECT_FALSE(menu.object("MatchmakingPanel").activeInHierarchy());
  menu.run("wait 2.05\n");
  EXPECT_TRUE(menu.object("MatchmakingPanel").activeInHierarchy());
}

TEST(EnergyCountdown, FormatsHoursMinutesAndRoundedSecondsThatCarry) {
  struct Case {
    int64_t millisecondsLeft;
    const char* text;
  };
  // The whole time is rounded to seconds first and split afterwards. 509'600 ms is 509.6 s, rounds
  // to 510 and gives 8 minutes 30; 599'984 ms rounds to 600 and gives 10 minutes flat. A half
  // rounds up, as 3'599'500 shows.
  const Case cases[] = {
      {509'600, "0h:08m:30s"},
      {3'800, "0h:00m:04s"},
      {5'000, "0h:00m:05s"},
      {3'725'400, "1h:02m:05s"},
      {400, "0h:00m:00s"},
      {599'499, "0h:09m:59s"},
      // Rounded seconds carry into the minutes and hours: never 60.
      {59'600, "0h:01m:00s"},
      {599'984, "0h:10m:00s"},
      {3'599'500, "1h:00m:00s"},
      // Overdue (the step is due this frame) shows nothing left, never a negative count.
      {-17, "0h:00m:00s"},
      {-63'900'000'000'000, "0h:00m:00s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnergyManager::CountdownText(c.millisecondsLeft), c.text) << c.millisecondsLeft;
}

TEST(EnergyMeter, AMissingOrDamagedStepTimeGrantsTheStepAtOnce) {
  // Each reads as 0, the start of the calendar: far more than one interval ago.
  const char* const damaged[] = {nullptr, "0", "12ab", "-5", "99999999999999999999999"};
  // A null entry leaves the key out of the store altogether, unlike "0", which stores a value.
  for (const char* stored : damaged) {
    std::string seed = "pref set int Energy 2\ndevice clock 639028656000000000\n";
    if (stored) seed += std::string("pref set string EnergyTime ") + stored + "\n";
    Menu menu(seed);
    std::string label = stored ? stored : "(absent)";
    // Exactly one step is granted, from 2 to 3, however many intervals seem to have passed.
    EXPECT_EQ(menu.prefs().GetInt(keys::Energy), 3) << label;
    // The new interval starts now, within the first second of play.
    uint64_t restarted = std::stoull(menu.prefs().GetString(keys::EnergyTime));
    EXPECT_GE(restarted, 639028656000000000u) << label;
    // The clock counts 10'000'000 units to the second.
    EXPECT_LT(restarted, 639028656000000000u + 10'000'000u) << label;
    menu.run("frames 2\n");
    // A full interval is ten minutes. The few frames played take less than half a second off it,
    // so rounding still shows 10:00, and no second step is granted.
    EXPECT_EQ(menu.object("EnergyTimer").GetComponent<Text>()->text, "0h:10m:00s") << label;
    EXPECT_EQ(menu.prefs().GetInt(keys::Energy), 3) << label;
  }
}

TEST(VehicleUpgradeRecord, EachItemLevelChangesItsFigures) {
  struct Case {
    int item;
    int speed, torque, weight;
    float acceleration;
  };
  // Measured from 160 km/h, 2000 torque, 8.0 s and 2000 weight. Item 0 adds 1 speed and 100 torque
  // and takes 0.2 s off; item 1 gives 1, 50 and 0.3 s; item 2 gives 1, 30 and 0.1 s. Item 3
  // changes the weight alone, by -10.
  const Case cases[] = {{0, 161, 2100, 2000, 7.8f},
                        {1, 161, 2050, 2000, 7.7f},
                        {2, 161, 2030, 2000, 7.9f},
                        {3, 160, 2000, 1990, 8.0f}};
  for (const Case& c : cases) {
    VehicleUpgrade r;
    r.maxSpeed = 160, r.engineTorque = 2000, r.accleleration = 8.0f, r.weight = 2000;
    r.ApplyLevel(c.item);
    EXPECT_EQ(r.maxSpeed, c.speed) << c.item;
    EXPECT_EQ(r.engineTorque, c.torque) << c.item;
    EXPECT_EQ(r.weight, c.weight) << c.item;
    EXPECT_FLOAT_EQ(r.accleleration, c.acceleration) << c.item;
    EXPECT_EQ(*r.Level(c.item), 1);
  }
  // Items run from 0 to 3; a number past them yields an empty result, so callers must test it
  // before dereferencing.
  EXPECT_FALSE(VehicleUpgrade{}.Level(4));
}

TEST(VehicleUpgradeRecord, KeysUsePlainDecimalAndAbsentKeysKeepAuthoredValues) {
  auto prefs = PlayerPrefs::InMemory();
  VehicleUpgrade authored;
  authored.maxSpeed = 185, authored.engineTorque = 233, authored.accleleration = 8.6f,
  authored.weight = 1637;
  VehicleUpgrade r = authored;
  // The store is still empty here, so the load must leave the authored figures as they are.
  r.LoadFrom(*prefs, 0);
  EXPECT_EQ(r.maxSpeed, 185);
  prefs->SetInt("Speed0", 190);
  prefs->SetInt("engineUpgradeLevel0", 3);
  r.LoadFrom(*prefs, 0);
  EXPECT_EQ(r.maxSpeed, 190);
  EXPECT_EQ(r.engineUpgradeLevel, 3);
  // Each key falls back on its own: speed and engine level came from the store, while torque,
  // which has no key, keeps its authored 233.
  EXPECT_EQ(r.engineTorque, 233);
  // Saved under another vehicle's number than it was loaded from: the number passed in alone
  // decides the keys, and figures that never had a key are written too.
  r.SaveTo(*prefs, 5);
  EXPECT_EQ(prefs->GetInt("Torque5"), 233);
  EXPECT_FLOAT_EQ(prefs->GetFloat("Acceleration5"), 8.6f);
  EXPECT_EQ(prefs->GetInt("bodyUpgradeLevel5"), 0);
}

TEST(VehicleUpgradeRecord, TheAuthoredRecordsLoadAndAFaultNamesFileAndRecord) {
  std::string error;
  auto records = LoadVehicleUpgrades(test::GameDataDir() / "vehicle_upgrades.json", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(records.size(), 6u);
  for (auto& r : records) EXPECT_GT(r.enginePrices[4], r.enginePrices[0]);
  TempFolder folder;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader opens it.
  std::ofstream(folder.path() / "bad.json") << R"({"vehicles": [{"maxSpeed": 1, "engineTorque": 2,
      "accleleration": 3, "weight": 4, "enginePrices": [1, 2, 3], "chipTuningPrices": [], "exhaustPrices": [],
      "bodyPrices": []}]})";
  EXPECT_TRUE(LoadVehicleUpgrades(folder.path() / "bad.json", error).empty());
  EXPECT_NE(error.find("bad.json: vehicle 0: 'enginePrices' must list 5 prices"), std::string::npos)
      << error;
}

TEST(VehicleUpgradeRecord, TheRaceSeesWhatTheGarageChanged) {
  Menu menu("pref set int Coins 2000\n");
  // The records are reached through the engine, not through a scene object, which is why the same
  // lookup works again after scene 4 has replaced the menu.
  int before = VehicleUpgradeStore::Records(menu.engine())[0].engineTorque;
  menu.run(
      "call ShopMenu.UpgradeVehicle 0\ncall MenuHandler.LoadScene 4\nuntil scene == 4 timeout 2\n");
  EXPECT_EQ(VehicleUpgradeStore::Records(menu.engine())[0].engineTorque, before + 100);
}

TEST(Garage, PurchaseEventsGoOutBeforeTheBalanceIsChecked) {
  Menu menu("pref set int Coins 10\n");
  // Two steps on from vehicle 0 select vehicle 2, which 10 coins cannot pay for. The one purchase
  // attempt sends both events, yet stores no ownership key and takes no coins.
  menu.run("call ShopMenu._Next\ncall ShopMenu._Next\ncall ShopMenu.BuyVarno\n");
  const RecordingAnalytics& events = menu.runner.app()->analytics();
  EXPECT_EQ(events.Count("Gr_Buy_Voyager"), 1);
  EXPECT_EQ(events.Count("Gr_Buy_Rockey3"), 1);
  EXPECT_FALSE(menu.prefs().HasKey(keys::VarnoIsUnlock(2)));
  EXPECT_EQ(menu.prefs().GetInt(keys::Coins), 10);
}

TEST(Garage, AnyTextCountsAsOwnedAndCustomSelectLeavesModelAndName) {
  // Ownership is the presence of the key; its text is not interpreted.
  Menu menu("pref set string VarnoIsUnlock3 yes\n");
  menu.run("call ShopMenu.CustomSelect 3\n");
  // An object inside a closed panel is never active in the hierarchy, so the button is only
  // required to show while the garage is open. The checks below use `activeSelf`, which does not
  // depend on the parents.
  EXPECT_TRUE(menu.object("SelectButton").activeInHierarchy() ||
              !menu.object("GaragePanel").activeInHierarchy());
  EXPECT_FALSE(menu.object("BuyButton").activeSelf());
  EXPECT_TRUE(menu.object("Varno0").activeSelf());
  EXPECT_FALSE(menu.object("Varno3").activeSelf());
  EXPECT_EQ(menu.object("VehicleName").GetComponent<Text>()->text, "Scout");
  // The specs do follow the selection: Scout, whose model and name stay on show, has 185 km/h.
  EXPECT_EQ(menu.object("SpecTopSpeed").GetComponent<Text>()->text, "175 km/h");
}

TEST(Garage, StatBarsGrowWithBoughtUpgrades) {
  // Scout: 185 km/h and 8.6 s in the catalogue; five engine levels make 190 km/h and 7.6 s.
  Menu menu("pref set int Coins 1000000\n");
  auto fill = [&](const char* bar) { return menu.object(bar).GetComponent<Image>()->fillAmount; };
  menu.run("tap GarageButton\n");
  float speed = fill("TopSpeedBar"), sprint = fill("AccelerationBar");
  EXPECT_FLOAT_EQ(speed, 0.712f);
  EXPECT_FLOAT_EQ(sprint, 0.425f);
  menu.run("tap UpgradeButton\n");
  // Each tap buys one engine level, worth 1 km/h and 0.2 s: five take 185 to 190 and 8.6 s to 7.6
  // s.
  for (int i = 0; i < 5; ++i) menu.run("tap BuyUpgradeButton\n");
  menu.run("tap UpgradeBack\n");
  // The speed bar is proportional to the figure, so 0.712 grows to about 0.731.
  EXPECT_FLOAT_EQ(fill("TopSpeedBar"), 0.712f * 190 / 185);
  EXPECT_GT(fill("AccelerationBar"), sprint) << "a quicker sprint is a longer bar";
  EXPECT_EQ(menu.object("SpecAcceleration").GetComponent<Text>()->text, "7.6 s");
}

TEST(Garage, FifthLevelLightsEveryStar) {
  Menu menu("pref set int Coins 1000000\n");
  menu.run("call ShopMenu.SelectedUpgradeItem 2\n");
  for (int i = 0; i < 5; ++i) menu.run("call ShopMenu.BuyUpgradeVehicle\n");
  for (int star = 1; star <= 5; ++star)
    EXPECT_EQ(menu.object("ExhaustStar" + std::to_string(star)).GetComponent<Image>()->color,
              ShopMenu::kStarOn);
  // Each item keeps its own level, so five exhaust levels leave the engine's stars unlit.
  EXPECT_EQ(menu.object("EngineStar1").GetComponent<Image>()->color, ShopMenu::kStarOff);
  // Level 5 is the top, so there is nothing left to buy for this item.
  EXPECT_FALSE(menu.object("BuyUpgradeButton").activeSelf());
}

TEST(Matchmaking, TheStoredOpponentIsTheOneOnTheStoppedCard) {
  Menu menu("");
  menu.run(
      "call MenuHandler.DelayMatch\nuntil MatchMaking.StopMatch == true timeout 6\nwait 1.05\n");
  MatchMaking& mm = *MatchMaking::instance;
  EXPECT_EQ(menu.prefs().GetString(keys::OpponentName), mm.OpponentName->text);
  EXPECT_EQ(menu.prefs().GetString(keys::OpponentAvatar), mm.OpponentAvatar->sprite);
  // The country is worked back from the flag on the card, so the stored number, the picture and
  // the list the name came from are all checked against each other.
  int country = MatchMaking::CountryOf(mm.Flagopponent->sprite);
  EXPECT_EQ(menu.prefs().GetInt(keys::FlagOpponent), country);
  const auto& names = mm.NamesOf(country);
  EXPECT_NE(std::find(names.begin(), names.end(), mm.OpponentName->text), names.end());
}

TEST(Matchmaking, AnUnknownFlagKeepsTheFirstCountry) {
  Menu menu("");
  MatchMaking& mm = *MatchMaking::instance;
  // Replaced after the menu has started and before the match begins, so the draw can only land on
  // a flag that belongs to no country.
  mm.Flag = {"pirate"};
  menu.run("call MenuHandler.DelayMatch\nuntil MatchMaking.StopMatch == true timeout 6\n");
  EXPECT_EQ(mm.indexflag, 0);
  EXPECT_EQ(menu.prefs().GetInt(keys::FlagOpponent), 0);
  const auto& usa = mm.NamesOf(0);
  EXPECT_NE(std::find(usa.begin(), usa.end(), mm.OpponentName->text), usa.end());
}

// "User_" and one to four digits without a leading zero.
void ExpectAutomaticName(const std::string& name) {
  // The assertion returns from this helper on a mismatch, so `substr(5)` below is never reached
  // with a shorter string. The calling test carries on.
  ASSERT_EQ(name.rfind("User_", 0), 0u) << name;
  std::string digits = name.substr(5);
  EXPECT_GE(digits.size(), 1u) << name;
  EXPECT_LE(digits.size(), 4u) << name;
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
  EXPECT_TRUE(digits == "0" || digits[0] != '0') << name;
}

TEST(Profile, TheFirstEditorShowsTheAutomaticNameAndLeavingItStoresThatName) {
  std::ostringstream out;
  // Built by hand instead of through `Menu`, which seeds PlayerProfile; this test needs a store
  // without a profile.
  ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
  runner.RunText("launch 1\nwait 1.1\n", "t.scn");
  Engine& engine = runner.app()->engine();
  MatchMaking& mm = *MatchMaking::instance;
  std::string shown = mm.Showname->text;
  ExpectAutomaticName(shown);
  // "Edit name" edits the name on show: the field holds it, has the keyboard, all selected.
  runner.RunText("tap EditNameButton\n", "t.scn");
  EventSystem* events = engine.FindObjectOfType<EventSystem>();
  ASSERT_TRUE(events);
  EXPECT_EQ(events->focusedField(), mm.Getname.get());
  EXPECT_EQ(mm.Getname->text, shown);
  EXPECT_EQ(mm.Getname->selectionStart(), 0u);
  EXPECT_EQ(mm.Getname->selectionEnd(), shown.size());
  // The editor is left through ProfileBack and not confirmed, yet the name, flag and avatar must
  // all be stored, along with the profile key itself.
  runner.RunText("key escape\ncall MatchMaking.ProfileBack\n", "t.scn");
  PlayerPrefs& prefs = runner.app()->prefs();
  EXPECT_EQ(prefs.GetString(keys::PlayerName), shown);
  EXPECT_EQ(prefs.GetString(keys::PlayerFlag), "ameica");
  EXPECT_EQ(prefs.GetString(keys::PlayerAvatar), "avatar1");
  EXPECT_TRUE(prefs.HasKey(keys::PlayerProfile));
}

TEST(Profile, AnEmptiedNameConfirmsAsAGeneratedOne) {
  std::ostringstream out;
  ScenarioRunner runner(ParseCommandLine({"--headless"}).options, out);
  // One backspace is enough to empty the field because it opens with the whole name selected.
  runner.RunText("launch 1\nwait 1.1\ntap EditNameButton\nkey backspace\ntap ConfirmProfile\n",
                 "t.scn");
  // The generated name goes to the store only; the field itself stays empty.
  EXPECT_EQ(MatchMaking::instance->Getname->text, "");
  ExpectAutomaticName(runner.app()->prefs().GetString(keys::PlayerName));
}

TEST(InputFieldEntry, TakesPrintableCharactersUpToTheLimit) {
  struct Case {
    const char* typed;
    int limit;
    const char* kept;
  };
  // The limit counts characters, not bytes: "Åsa-J" is five characters in six bytes. A limit of 0
  // means none. Control characters, invalid bytes and a cut-off sequence are dropped while the
  // text around them stays. The second entry is split because C is a hex digit and would otherwise
  // extend the `\x7f` escape.
  const Case cases[] = {
      {"Ana", 16, "Ana"},
      {"A\nB\x7f"
       "C\x01",
       16, "ABC"},
      {"Zoë Ayşe", 16, "Zoë Ayşe"},
      {"Åsa-Jönsson", 5, "Åsa-J"},
      {"bad\xff\xc3", 16, "bad"},
      {"\xc2\x85x", 16, "x"},         // a C1 control character
      {"<b>%s</b>", 0, "<b>%s</b>"},  // kept as text, never interpreted
  };
  for (const Case& c : cases) {
    InputField field;
    field.characterLimit = c.limit;
    field.Type(c.typed);
    EXPECT_EQ(field.text, c.kept) << c.typed;
  }
  InputField field;
  field.Type("Zoë");
  // Removes a whole character: "ë" takes two bytes in UTF-8, and deleting just one would leave a
  // broken sequence.
  field.Backspace();
  EXPECT_EQ(field.text, "Zo");
}

}  // namespace
}  // namespace gb::test
