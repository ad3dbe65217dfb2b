// The game's own screens keep clear of the ad banners at every window size: on each menu panel
// (standard banner across the top) and on the parking level's pause, complete and failed panels
// (the large banner in the top-left corner), no label, button or picture lies under a banner;
// and a panel keeps the layout it opened with while the banners load behind it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/ads/AdOverlayLayout.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"
#include "support/GameData.h"

namespace gb {
namespace {

constexpr Vector2 kScreens[] = {{1280, 720}, {800, 600}, {1920, 1080}};

/// Backdrops stretch under the banners by design; what a player reads or taps is smaller.
bool Backdrop(const Rect& r, Vector2 screen) {
  return r.width * r.height > 0.5f * screen.x * screen.y;
}

bool Seen(const GameObject& object) {
  if (const Text* text = object.GetComponent<Text>();
      text && text->enabled() && !text->text.empty())
    return true;
  return object.GetComponent<Button>() || object.GetComponent<Toggle>() ||
         object.GetComponent<Slider>() || object.GetComponent<Image>();
}

class BannerSafeArea : public ::testing::Test {
 protected:
  std::ostringstream out_;
  ScenarioRunner runner_{test::GameDataOptions(), out_};

  void Run(const std::string& script) {
    ASSERT_EQ(runner_.RunText(script, "screens"), 0) << out_.str();
  }
  /// Every seen element that a banner on screen covers, at each window size.
  void ExpectClear(const std::string& screenName) {
    Engine& engine = Engine::Current();
    AdPresentation ads = runner_.app()->ads().Presentation();
    ASSERT_FALSE(ads.banners.empty()) << screenName << ": a banner is up";
    for (Vector2 screen : kScreens) {
      std::vector<Rect> banners = AdOverlayLayout::For(ads, screen).banners;
      for (const UiElement& e :
           UiLayout::Collect({&engine.activeScene(), &engine.survivors()}, screen)) {
        if (!Seen(*e.object) || Backdrop(e.rect, screen) || e.rect.width <= 0 || e.rect.height <= 0)
          continue;
        for (const Rect& banner : banners)
          EXPECT_FALSE(e.rect.Overlaps(banner))
              << screenName << " at " << screen.x << "x" << screen.y << ": " << e.object->name
              << " at " << e.rect.x << "," << e.rect.y << " " << e.rect.width << "x"
              << e.rect.height << " lies under the banner at " << banner.x << "," << banner.y;
      }
    }
  }
};

TEST_F(BannerSafeArea, MenuPanelsLieBelowTheTopBanner) {
  Run("device network on\npref set string PlayerName Tester\nlaunch 1\nwait 3\n");
  // Main, garage, parking and offroad levels, matchmaking, settings, not enough coins, energy,
  // profile, upgrades.
  for (int panel : {0, 1, 3, 4, 5, 6, 7, 9, 10, 11}) {
    SCOPED_TRACE("panel " + std::to_string(panel));
    Run("call MenuHandler.EnableRefrence " + std::to_string(panel) +
        "\ncall AdsManager.ShowBanner\nframes 1\n");
    ExpectClear("menu panel " + std::to_string(panel));
  }
}

// The first-launch profile panel opens before the banners have loaded. A banner view shows itself
// the moment it loads; were the game to let it, the panel would shrink beside it for a frame and
// a tap meant for "Save" could land on empty screen.
TEST_F(BannerSafeArea, APanelKeepsItsLayoutWhileTheBannersLoad) {
  Run("device network on\nlaunch 1\nuntil active ProfilePanel == true timeout 3\n");
  auto saveAt = [](Vector2 screen) {
    Engine& engine = Engine::Current();
    for (const UiElement& e :
         UiLayout::Collect({&engine.activeScene(), &engine.survivors()}, screen))
      if (e.object->name == "ConfirmProfile") return e.rect;
    ADD_FAILURE() << "no ConfirmProfile on the profile panel";
    return Rect{};
  };
  std::vector<Rect> opened;
  for (Vector2 screen : kScreens) opened.push_back(saveAt(screen));
  // Past the ad networks' start-up and the banners' first load.
  for (int frame = 1; frame <= 180; ++frame) {
    Run("frames 1\n");
    for (size_t i = 0; i < std::size(kScreens); ++i) {
      Rect now = saveAt(kScreens[i]);
      ASSERT_TRUE(now.x == opened[i].x && now.y == opened[i].y && now.width == opened[i].width &&
                  now.height == opened[i].height)
          << "frame " << frame << " at " << kScreens[i].x << "x" << kScreens[i].y
          << ": \"Save\" moved from " << opened[i].x << "," << opened[i].y << " " << opened[i].width
          << "x" << opened[i].height << " to " << now.x << "," << now.y << " " << now.width << "x"
          << now.height;
    }
  }
  EXPECT_TRUE(runner_.app()->ads().Presentation().banners.empty())
      << "no banner is up on the menu before the game shows one";
}

TEST_F(BannerSafeArea, ParkingPanelsLieBesideTheLargeBanner) {
  Run("device network on\npref set int Mode1Level 3\npref set string Mode Parking\nlaunch 2\nwait "
      "3\n");
  Run("call GameManager.Pause\nframes 2\n");
  ExpectClear("pause");
  Run("call GameManager.Resume\ncall GameManager.Completed\nwait 1\nads close\nframes 2\n");
  ExpectClear("complete");
  Run("call GameManager.Restart\nwait 3\ncall GameManager.Failed\nframes 2\nads close\nframes 2\n");
  ExpectClear("failed");
}

// The complete panel opens half a second before its large banner and the ad; a player who saw
// "Next" on the first frame finds it in the same place once the ad is closed.
TEST_F(BannerSafeArea, ParkingResultPanelHoldsItsPlaceWhenTheLargeBannerJoinsIt) {
  Run("device network on\npref set int Mode1Level 3\npref set string Mode Parking\nlaunch 2\nwait "
      "3\ncall GameManager.Completed\nwait 0.1\n");
  auto buttons = [] {
    std::map<std::string, Rect> rects;
    Engine& engine = Engine::Current();
    for (const UiElement& e :
         UiLayout::Collect({&engine.activeScene(), &engine.survivors()}, {1280, 720}))
      if (e.object->GetComponent<Button>()) rects[e.object->name] = e.rect;
    return rects;
  };
  std::map<std::string, Rect> first = buttons();
  ASSERT_TRUE(first.count("NextButton")) << "the complete panel is open";
  ASSERT_FALSE(runner_.app()->ads().BannerVisible(AdSize::MediumRectangle)) << "not yet joined";
  Run("wait 1\nads close\nframes 2\n");
  ASSERT_TRUE(runner_.app()->ads().BannerVisible(AdSize::MediumRectangle));
  std::map<std::string, Rect> later = buttons();
  for (const char* name : {"NextButton", "RestartButton", "CompleteMenuButton"})
    EXPECT_EQ(first[name], later[name]) << name << " moved when the large banner showed";
}

}  // namespace
}  // namespace gb
