// The loading routine's bar and text, the number form it shows, and the device class tables.
#include <gtest/gtest.h>

#include "core/DeviceQuality.h"
#include "core/LoadingController.h"
#include "core/PrefKeys.h"
#include "platform/engine/FloatText.h"
#include "services/AdsManager.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// The limit is on digits, not size: 1234567 has seven and stays plain, while 12345678 has eight
// and becomes 1.234568E+07. Small values change form between 0.0001 and 0.00001, and negative zero
// loses its sign.
TEST(FloatText, ShowsUpToSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {55.555556f, "55.55556"},
      {50.0f, "50"},
      {100.0f, "100"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {0.5f, "0.5"},
      {33.333336f, "33.33334"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-2.5f, "-2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

// The bar is the reported progress divided by 0.9 and held at 1: 0.45 gives 0.5, 0.5 gives
// 0.5555556, and 1.0 would give 1.11 but stays at 1. The text is made from the bar's value, not
// from the reported one.
TEST(LoadingRoutine, MapsReportedProgressToBarAndText) {
  struct Case {
    float reported;
    float bar;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, 0.0f, "0%"},   {0.45f, 0.5f, "50%"}, {0.5f, 0.5555556f, "55.55556%"},
      {0.9f, 1.0f, "100%"}, {1.0f, 1.0f, "100%"},
  };
  for (const Case& c : cases) {
    float bar = LoadingBarValue(c.reported);
    EXPECT_FLOAT_EQ(bar, c.bar) << c.reported;
    EXPECT_EQ(LoadingText(bar), c.text) << c.reported;
  }
}

TEST(LoadingRoutine, ALoadDoneBeforeTheFirstCheckShowsNoProgress) {
  const char* withBar = R"({"name": "s", "objects": [{"name": "bar", "components": [
      {"type": "Slider", "value": 0.3}, {"type": "Text", "text": "untouched"}]}]})";
  TestGame game({withBar, R"({"name": "next", "objects": []})"});
  game.engine().Launch(0);
  GameObject* bar = game.engine().Find("bar");
  // The bar has to outlive its own scene, because loading scene 1 would otherwise destroy it
  // before the coroutine starts.
  game.engine().DontDestroyOnLoad(*bar);
  auto op = game.engine().LoadSceneAsync(1);
  while (!op->isDone()) game.Frames(1);
  // The operation is already done here, so the routine finds no progress to report. The slider
  // keeps its 0.3 and the text its first words, which a final 100% update would have overwritten.
  bar->GetComponent<Slider>()->StartCoroutine(
      LoadingRoutine(op, bar->GetComponent<Slider>(), bar->GetComponent<Text>()));
  game.Frames(2);
  EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->value(), 0.3f);
  EXPECT_EQ(bar->GetComponent<Text>()->text, "untouched");
}

TEST(DeviceClass, FollowsTheMemoryTable) {
  struct Case {
    int memoryMB;
    DeviceQuality quality;
    int level;
    bool adsDisabled;
  };
  // The rows stand in pairs on both sides of each boundary. Ads come on at 800 MB while the class
  // stays Low, Medium starts at 1200 and High at 2300, so the ads limit is not a class limit.
  const Case cases[] = {
      {512, DeviceQuality::Low, 0, true},      {799, DeviceQuality::Low, 0, true},
      {800, DeviceQuality::Low, 0, false},     {1199, DeviceQuality::Low, 0, false},
      {1200, DeviceQuality::Medium, 1, false}, {2299, DeviceQuality::Medium, 1, false},
      {2300, DeviceQuality::High, 2, false},   {8192, DeviceQuality::High, 2, false},
  };
  for (const Case& c : cases) {
    DeviceClass d = ClassifyDevice(c.memoryMB);
    EXPECT_EQ(d.quality, c.quality) << c.memoryMB;
    EXPECT_EQ(d.renderingLevel, c.level) << c.memoryMB;
    EXPECT_EQ(d.adsDisabled, c.adsDisabled) << c.memoryMB;
  }
}

// Every row is Medium for ClassifyDevice, whose rendering level is then 1, yet QualitySettingLevel
// gives 0, 1 or 2. At 2250 MB the two disagree as 1 against 2, so neither table can stand in for
// the other.
TEST(DeviceClass, ChangeQualitySettingHasThresholdsOfItsOwn) {
  struct Case {
    int memoryMB;
    int level;
    DeviceQuality classAtThatMemory;
  };
  const Case cases[] = {
      {1500, 0, DeviceQuality::Medium},
      {1501, 1, DeviceQuality::Medium},
      {2200, 1, DeviceQuality::Medium},
      {2250, 2, DeviceQuality::Medium},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QualitySettingLevel(c.memoryMB), c.level) << c.memoryMB;
    EXPECT_EQ(ClassifyDevice(c.memoryMB).quality, c.classAtThatMemory) << c.memoryMB;
  }
}

TEST(DeviceClass, ThePlayersChoiceWinsAndASoftwareRasteriserStartsAtTheLowestLevel) {
  struct Case {
    // An empty choice must stay distinct from 0. In the last row a chosen 0 holds on a level 2
    // device; read as no choice, it would give 2.
    std::optional<int> chosen;
    int deviceLevel;
    bool software;
    int level;
  };
  // Software rendering lowers the level only where nothing was chosen: the second row drops from 2
  // to 0, while the fourth keeps the chosen 1.
  const Case cases[] = {
      {std::nullopt, 2, false, 2},
      {std::nullopt, 2, true, 0},
      {std::nullopt, 1, true, 0},
      {1, 2, true, 1},
      {2, 0, true, 2},
      {0, 2, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayLevel(c.chosen, c.deviceLevel, c.software), c.level)
        << "chosen " << c.chosen.value_or(-1) << ", device " << c.deviceLevel
        << (c.software ? ", software" : "");
}

// Both scenes hold an AdsManager, and the first one survives the scene change. Memory falls from
// 2300 to 799 MB in between, so a reclassified run would show as Low with ads disabled.
TEST(DeviceClass, ASecondAdsManagerDoesNotReclassifyTheRun) {
  const char* scene =
      R"({"name": "s", "objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})";
  DeviceSettings device = TestGame::SimulatedDevice();
  device.memoryMB = 2300;
  TestGame game({scene, scene}, {}, device);
  game.engine().Launch(0);
  game.Frames(1);
  ASSERT_TRUE(AdsManager::Instance);
  AdsManager* first = AdsManager::Instance.get();
  EXPECT_EQ(first->Quality, DeviceQuality::High);
  game.device().SetMemoryMB(799);
  game.engine().LoadScene(1);
  game.Frames(3);
  EXPECT_EQ(AdsManager::Instance.get(), first) << "the copy in the new scene destroyed itself";
  EXPECT_EQ(first->Quality, DeviceQuality::High);
  EXPECT_FALSE(first->isAdsDisabled);
  // The kept manager still says High, but the rendering level is already 0: the copy applied the
  // level for 799 MB before it went. The two values are therefore allowed to differ.
  EXPECT_EQ(game.engine().quality().level(), 0) << "the copy set the rendering level again";
  int ads = 0;
  // Survivors and the active scene are separate lists, so both are counted; a leftover copy in
  // either would make the total 2.
  for (auto& o : game.engine().survivors().objects()) ads += o->GetComponent<AdsManager>() ? 1 : 0;
  for (auto& o : game.engine().activeScene().objects())
    ads += o->GetComponent<AdsManager>() ? 1 : 0;
  EXPECT_EQ(ads, 1);
}

// The two checks are one frame apart on either side of the deadline, so a loader that is a frame
// early or late fails. The counts assume steps of 1/60 s, where 210 frames make 3.5 s.
TEST(SceneFlow, DelayedLoaderOpensTheMenuAfterThreeAndAHalfSeconds) {
  TestGame game({R"({"name": "s", "objects": [{"name": "l", "components": [{"type": "Load"}]}]})",
                 R"({"name": "menu", "objects": []})"});
  game.engine().Launch(0);
  game.Frames(1 + 209);  // Start, then 209 frames: 3.483 s
  EXPECT_EQ(game.engine().activeScene().buildIndex(), 0);
  game.Frames(1);  // 3.5 s: the load is immediate, so the menu is there at this frame's end
  EXPECT_EQ(game.engine().activeScene().buildIndex(), 1);
}

TEST(SceneFlow, ChangeQualitySettingSetsOnlyTheRenderingLevel) {
  const char* scene =
      R"({"name": "s", "objects": [{"name": "q", "components": [{"type": "ChangeQualitySetting"}]}]})";
  DeviceSettings device = TestGame::SimulatedDevice();
  // At 2250 MB this component's table gives level 2 and the device class gives 1, so the result
  // shows which table was used.
  device.memoryMB = 2250;
  TestGame game({scene}, {}, device);
  game.engine().Launch(0);
  game.Frames(1);
  EXPECT_EQ(game.engine().quality().level(), 2);
  EXPECT_FALSE(game.engine().quality().expensiveChangesApplied());
}

// These strings are the names values are stored under, so a change in spelling would leave earlier
// saves unread. The 12 shows that two digits follow the name without padding or separator.
TEST(PrefKeys, NumberedKeysUsePlainDecimal) {
  EXPECT_EQ(keys::VarnoIsUnlock(3), "VarnoIsUnlock3");
  EXPECT_EQ(keys::Speed(0), "Speed0");
  EXPECT_EQ(keys::engineUpgradeLevel(5), "engineUpgradeLevel5");
  EXPECT_EQ(keys::Numbered("Acceleration", 12), "Acceleration12");
}

}  // namespace
}  // namespace gb::test
