/*
 * Runs an AdsManager inside a simulated game against fake ad networks and checks which ad it
 * shows, when, and what it does on failures. AdsRun writes the settings and provides the networks
 * before launching the scene. A test then advances frames past the networks' start-up, sets what
 * is loaded, calls a show method and reads the recorded shows. Load and close callbacks are fired
 * by hand through the handlers the manager registered, and they take effect only after further
 * frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/review/StandInReviewService.h"
#include "services/AdsManager.h"
#include "services/FakeAdNetworks.h"
#include "services/Review_Manager.h"
#include "support/TestGame.h"

namespace gb {
namespace {

using test::FakeAdNetworks;
using test::TestGame;

constexpr const char* kAdsScene = R"({"name": "splash", "objects": [
  {"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})";
// The unit identifiers differ from each other because a shown display ad is recorded by its
// identifier, which is how a test tells the floored unit from the simple one.
constexpr const char* kSettings = R"({"isTestAds": false, "IsJugaadiApk": false, "gameId": "g",
  "InterstitialID": "simple-unit", "InterstitialID_Floored": "floored-unit", "BannerID": "banner-unit"})";

// One launched game with its own networks. The net member is declared before game, so it is
// destroyed after it: the manager still unregisters its listener from net while the game is being
// torn down.
struct AdsRun {
  FakeAdNetworks net;
  std::unique_ptr<TestGame> game;

  explicit AdsRun(int memoryMB = 2048, bool network = true, const char* settings = kSettings,
                  std::vector<std::string> scenes = {kAdsScene},
                  StandInReviewService* review = nullptr) {
    DeviceSettings device = TestGame::SimulatedDevice();
    device.memoryMB = memoryMB;
    device.networkReachable = network;
    game = std::make_unique<TestGame>(scenes, nullptr, device);
    // The settings file and the services have to be in place before Launch at the end of this
    // constructor, since the manager starts with the scene. The temporary stream closes at the end
    // of the statement, so the text is on disk by then.
    std::ofstream(game->dataDir() / "ads.json") << settings;
    game->engine().services().Provide<DisplayAdNetwork>(&net);
    game->engine().services().Provide<VideoAdNetwork>(&net);
    if (review) {
      game->engine().services().Provide<ReviewService>(review);
      game->engine().AddSystem(*review);
      // The clock captures this AdsRun, so the object must stay where it was built, and the review
      // service must not ask for the time once the run is gone.
      review->SetClock([this] { return game->engine().time().unscaledTime(); });
    }
    game->engine().Launch(0);
  }
  AdsManager& ads() { return *AdsManager::Instance; }
  // Counts 60 frames to a second and rounds to the nearest frame, so 2.5 becomes 150 frames and
  // 0.05 becomes 3.
  void Seconds(double s) { game->Frames(static_cast<int>(std::lround(s * 60))); }
};

enum class Op {
  FlooredSimpleVideo,
  VideoSimpleFloored,
  VideoFlooredSimple,
  Display,
  DisplayInterstitial,
  DisplayFloored,
  Video
};

// Maps a table row's Op to the manager method it stands for, so that one loop can drive all seven
// entry points.
void Call(AdsManager& ads, Op op) {
  switch (op) {
    case Op::FlooredSimpleVideo:
      return ads.Show_Floored_Simple_Video();
    case Op::VideoSimpleFloored:
      return ads.Show_Video_Simple_Floored();
    case Op::VideoFlooredSimple:
      return ads.Show_Video_Floored_Simple();
    case Op::Display:
      return ads.ShowDisplay_Floored_Simple();
    case Op::DisplayInterstitial:
      return ads.showDisplayInterstitial_Floored_Simple();
    case Op::DisplayFloored:
      return ads.showDisplayInterstitial_Floored();
    case Op::Video:
      return ads.ShowVideoAd();
  }
}

// Each row sets what is loaded and names the one ad expected. For example, "video, floored" has no
// video ready and both display units loaded, so the video, floored, simple order falls through to
// floored-unit. Offline, the cascade still shows a loaded floored unit, while
// ShowDisplay_Floored_Simple shows nothing.
TEST(AdsManagerTest, EachCascadeShowsTheFirstReadyUnitOfItsOrder) {
  struct Case {
    const char* name;
    Op op;
    bool floored, simple, video;
    int memoryMB = 2048;
    bool onlineAtShow = true;
    // This member has no default although the two before it do, so a row has to spell out memory
    // and connection to reach it.
    const char* shown;  // "" for nothing
  };
  const Case cases[] = {
      {"floored first", Op::FlooredSimpleVideo, true, true, true, 2048, true, "floored-unit"},
      {"then simple", Op::FlooredSimpleVideo, false, true, true, 2048, true, "simple-unit"},
      {"then video", Op::FlooredSimpleVideo, false, false, true, 2048, true, "video"},
      {"offline keeps video out", Op::FlooredSimpleVideo, false, false, true, 2048, false, ""},
      {"offline display still shows", Op::FlooredSimpleVideo, true, false, false, 2048, false,
       "floored-unit"},
      {"video first", Op::VideoSimpleFloored, true, true, true, 2048, true, "video"},
      {"video, simple", Op::VideoSimpleFloored, true, true, false, 2048, true, "simple-unit"},
      {"video, simple, floored", Op::VideoSimpleFloored, true, false, false, 2048, true,
       "floored-unit"},
      {"video, floored", Op::VideoFlooredSimple, true, true, false, 2048, true, "floored-unit"},
      {"video, floored, simple", Op::VideoFlooredSimple, false, true, false, 2048, true,
       "simple-unit"},
      {"nothing ready", Op::VideoFlooredSimple, false, false, false, 2048, true, ""},
      {"display floored", Op::Display, true, true, true, 2048, true, "floored-unit"},
      {"display never shows video", Op::Display, false, false, true, 2048, true, ""},
      {"display needs internet", Op::Display, true, true, true, 2048, false, ""},
      {"display interstitial simple", Op::DisplayInterstitial, false, true, false, 2048, true,
       "simple-unit"},
      {"floored only", Op::DisplayFloored, false, true, true, 2048, true, ""},
      {"floored only, ready", Op::DisplayFloored, true, false, false, 2048, true, "floored-unit"},
      {"video op", Op::Video, true, true, true, 2048, true, "video"},
      {"video op needs internet", Op::Video, true, true, true, 2048, false, ""},
      {"799 MB: no ads at all", Op::FlooredSimpleVideo, true, true, true, 799, true, ""},
      {"800 MB shows", Op::FlooredSimpleVideo, true, true, true, 800, true, "floored-unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each row keeps loaded flags, recorded shows and the device's memory from
    // leaking into the next one.
    AdsRun run(c.memoryMB);
    run.Seconds(2.5);  // display network at 1 s, video network at 2 s
    run.net.SetLoaded("floored-unit", c.floored);
    run.net.SetLoaded("simple-unit", c.simple);
    run.net.videoReady = c.video;
    // The connection changes only after both networks have started online, so an offline row tests
    // the check made at show time and not the one at start-up.
    run.game->device().SetNetworkReachable(c.onlineAtShow);
    Call(run.ads(), static_cast<Op>(c.op));
    std::vector<std::string> expected;
    if (*c.shown) expected.push_back(c.shown);
    // Comparing the whole list also catches a second ad shown by the same call.
    EXPECT_EQ(run.net.shows, expected);
  }
}

constexpr const char* kAdsAndReviewScene = R"({"name": "splash", "objects": [
  {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
  {"name": "Review", "components": [{"type": "Review_Manager"}]}]})";

// The rating sheet and a full-screen ad must never be up together: the player could reach
// neither. An ad asked for while a review flow is under way waits for it, then shows.
TEST(AdsManagerTest, AFullScreenAdAskedForDuringTheReviewShowsOnceTheSheetCloses) {
  for (bool storeFails : {false, true}) {
    SCOPED_TRACE(storeFails ? "failing store" : "working store");
    // Declared before the run so that it outlives the engine, which holds a reference to it as a
    // service and a system.
    StandInReviewService review;  // windowed: the sheet waits for its buttons
    review.SetFail(storeFails);
    AdsRun run(2048, true, kSettings, {kAdsAndReviewScene}, &review);
    run.Seconds(2.5);
    run.net.videoReady = true;
    Review_Manager::instance->InappReview();
    run.ads().Show_Video_Floored_Simple();  // the request is not answered yet
    EXPECT_TRUE(run.net.shows.empty());
    run.ads().Show_Floored_Simple_Video();  // a second ask while waiting adds nothing
    // This second lets the store answer. With a working store the sheet is now up and the ad still
    // waits; with a failing one no sheet opens and the ad has already been shown.
    run.Seconds(1);
    EXPECT_EQ(review.sheetVisible(), !storeFails);
    if (!storeFails) {
      EXPECT_TRUE(run.net.shows.empty()) << "no ad under the sheet";
      EXPECT_TRUE(run.ads().AdWaitingForReview);
      review.CloseSheet();
      run.game->Frames(1);
    }
    EXPECT_EQ(run.net.shows, std::vector<std::string>{"video"}) << "the first order, once";
    EXPECT_FALSE(run.ads().AdWaitingForReview);
    // The fake clears videoReady when it shows a video, so the next ask needs it set again.
    run.net.videoReady = true;
    run.ads().Show_Video_Floored_Simple();
    EXPECT_EQ(run.net.shows.size(), 2u) << "after the review, ads show at once";
  }
}

TEST(AdsManagerTest, DisabledBelow800MBRequestsNothingAndAnswersFalse) {
  AdsRun run(799);
  run.Seconds(3);
  EXPECT_TRUE(run.ads().isAdsDisabled);
  EXPECT_FALSE(run.ads().AllPluginsInitialized);
  EXPECT_EQ(run.net.displayInitializations, 0);
  // The simulated device is online here, so the false answer comes from ads being disabled and not
  // from the connection.
  EXPECT_FALSE(run.ads().CheckInternet());
  EXPECT_FALSE(run.ads().isVideoADLoaded());
  run.ads().Show_Floored_Simple_Video();
  EXPECT_EQ(run.net.interstitialsCreated, 0);
}

// The connection is looked at one second in. The run passes that moment offline, and five more
// seconds online do not start the display network.
TEST(AdsManagerTest, OfflineAtOneSecondStaysUninitialisedForTheRun) {
  AdsRun run(2048, /*network=*/false);
  run.Seconds(1.2);
  run.game->device().SetNetworkReachable(true);
  run.Seconds(5);
  EXPECT_FALSE(run.ads().AllPluginsInitialized);
  EXPECT_EQ(run.net.displayInitializations, 0);
  // The fallback creates the simple unit, then finds the video network not started.
  run.net.videoReady = true;
  run.ads().Show_Floored_Simple_Video();
  EXPECT_EQ(run.net.interstitialsCreated, 1);
  EXPECT_TRUE(run.net.shows.empty());
}

TEST(AdsManagerTest, ClosingTheFlooredUnitDiscardsTheLoadedSimpleOne) {
  AdsRun run;
  run.Seconds(2.5);
  run.net.SetLoaded("floored-unit", true);
  run.net.SetLoaded("simple-unit", true);
  run.ads().Show_Floored_Simple_Video();
  ASSERT_EQ(run.net.closeHandlers.size(), 2u);
  // Handlers are stored in registration order, so index 0 belongs to the simple unit and index 1
  // to the floored one.
  run.net.closeHandlers[1]();  // the floored unit was requested second
  run.Seconds(0.1);
  // Two units from start-up plus two replacements: closing one unit renews both, even the simple
  // one that was loaded and never shown.
  EXPECT_EQ(run.net.interstitialsCreated, 4);
  EXPECT_TRUE(run.net.units[0]->destroyed);
  EXPECT_TRUE(run.net.units[1]->destroyed);
  // The fresh units are still loading: nothing to show until they report loaded.
  run.ads().ShowDisplay_Floored_Simple();
  EXPECT_EQ(run.net.shows, std::vector<std::string>{"floored-unit"});
}

TEST(AdsManagerTest, BannerShownBeforeItsFirstLoadIsNotRemembered) {
  AdsRun run;
  run.Seconds(1.5);
  ASSERT_EQ(run.net.banners.size(), 2u);
  // The reference is to the banner object, which the shared pointer keeps alive, so it stays valid
  // even if the vector grows.
  auto& banner = *run.net.banners[0];
  run.ads().ShowBanner();
  banner.visible = true;  // a banner view shows itself as it loads
  run.net.bannerHandlers[0]();
  // The load callback is only queued when fired; these three frames let the main thread apply it.
  run.Seconds(0.05);
  EXPECT_TRUE(run.ads().IsBannerLoaded());
  EXPECT_FALSE(banner.visible) << "the first load hides the banner";
  run.ads().ShowBanner();
  EXPECT_TRUE(banner.visible);
  run.net.bannerHandlers[0]();  // a refresh by the network
  run.Seconds(0.05);
  EXPECT_TRUE(banner.visible) << "only the first load hides";
}

TEST(AdsManagerTest, NetworkCallbacksFromAnotherThreadApplyOnlyOnTheMainThread) {
  AdsRun run;
  run.Seconds(2.1);
  ASSERT_EQ(run.net.listeners.size(), 1u);
  std::thread network([&] {
    run.net.bannerHandlers[0]();
    run.net.bannerHandlers[1]();
    run.net.listeners[0]->OnVideoAdsReady("video");
  });
  // Joining first means that the callbacks have certainly been delivered when the next check runs,
  // and that the two threads never use the fake's vectors at once.
  network.join();
  EXPECT_FALSE(run.ads().IsBannerLoaded()) << "nothing is touched before the main thread drains";
  run.Seconds(0.05);
  EXPECT_TRUE(run.ads().IsBannerLoaded());
  EXPECT_TRUE(run.ads().IsLargeBannerLoaded());
}

TEST(AdsManagerTest, ACallbackAfterTheManagerIsGoneIsDropped) {
  auto run = std::make_unique<AdsRun>();
  run->Seconds(2.5);
  // A copy of the callback stands for a network that still holds it after the game has ended. Only
  // the game is reset below; the fake lives on and can be inspected.
  std::function<void()> late = run->net.bannerHandlers[0];
  ASSERT_EQ(run->net.listeners.size(), 1u);
  run->game.reset();
  late();  // must not touch the destroyed manager
  EXPECT_TRUE(run->net.listeners.empty()) << "the destroyed manager unregistered its listener";
}

// Both scenes contain an AdsManager. Memory drops to 512 MB before the second loads, which would
// disable ads if the copy classified the device again; the first manager must keep its earlier
// result.
TEST(AdsManagerTest, ADuplicateDoesNotReclassifyTheRun) {
  AdsRun run(2048, true, kSettings, {kAdsScene, kAdsScene});
  run.game->Frames(2);
  AdsManager* first = AdsManager::Instance.get();
  DeviceQuality quality = first->Quality;
  run.game->device().SetMemoryMB(512);
  run.game->engine().LoadScene(1);
  run.game->Frames(3);
  EXPECT_EQ(AdsManager::Instance.get(), first);
  EXPECT_FALSE(first->isAdsDisabled);
  EXPECT_EQ(first->Quality, quality);
  // The first manager survives the scene change outside the active scene, so finding none there
  // means that the copy is gone.
  EXPECT_EQ(run.game->engine().activeScene().FindObjectOfType<AdsManager>(), nullptr)
      << "the copy removed itself";
}

TEST(AdsManagerTest, TestModeUsesTheNetworksTestIdentifiersForTwoIndependentUnits) {
  std::string settings = kSettings;
  // The first "false" in the text is the value of isTestAds, so only that field changes; 5 is the
  // length of the replaced word.
  settings.replace(settings.find("false"), 5, "true");
  AdsRun run(2048, true, settings.c_str());
  run.Seconds(2.5);
  EXPECT_EQ(run.ads().BannerID, "test-banner");
  EXPECT_EQ(run.ads().InterstitialID, "test-interstitial");
  EXPECT_EQ(run.ads().InterstitialID_Floored, "test-interstitial");
  ASSERT_EQ(run.net.units.size(), 2u);
  // Both units share the test identifier here, so SetLoaded would mark the two together; the index
  // picks out the floored one.
  run.net.units[1]->isLoaded = true;  // only the floored unit
  run.ads().showDisplayInterstitial_Floored_Simple();
  EXPECT_EQ(run.net.shows.size(), 1u);
  EXPECT_FALSE(run.ads().interstitial->IsLoaded());
}

TEST(AdsManagerTest, ABrokenNetworkIsLoggedOnceAndTheGameGoesOn) {
  AdsRun run;
  run.Seconds(2.5);
  // Set only after start-up, so the failures hit calls on networks and ads that already exist.
  run.net.throwing = true;
  log::Capture capture;
  for (int i = 0; i < 3; ++i) {
    run.ads().ShowDisplay_Floored_Simple();
    run.ads().Show_Floored_Simple_Video();
    run.ads().ShowBanner();
  }
  EXPECT_FALSE(run.ads().isVideoADLoaded());
  size_t first = capture.text().find("ShowDisplay_Floored_Simple: fake network down");
  ASSERT_NE(first, std::string::npos) << capture.text();
  // The second search leaves out the error text, so any later log entry naming this method fails
  // the test, whatever its message. Three rounds of calls must leave just one.
  EXPECT_EQ(capture.text().find("ShowDisplay_Floored_Simple", first + 1), std::string::npos)
      << capture.text();
}

TEST(AdsManagerTest, ABadSettingsFileNamesTheFileAndTheField) {
  struct Case {
    const char* settings;
    const char* field;
  };
  // Each row breaks one field in its own way: gameId left out, a text where isTestAds needs a
  // boolean, and the number 7 where gameId needs a text.
  const Case cases[] = {
      {R"({"isTestAds": false, "IsJugaadiApk": false, "InterstitialID": "", "InterstitialID_Floored": "",
           "BannerID": ""})",
       "'gameId' is missing"},
      {R"({"isTestAds": "yes", "IsJugaadiApk": false, "gameId": "", "InterstitialID": "",
           "InterstitialID_Floored": "", "BannerID": ""})",
       "'isTestAds' must be true or false"},
      {R"({"isTestAds": false, "IsJugaadiApk": false, "gameId": 7, "InterstitialID": "",
           "InterstitialID_Floored": "", "BannerID": ""})",
       "'gameId' must be a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The capture has to exist before the run, because the settings are read and the error logged
    // during launch.
    log::Capture capture;
    AdsRun run(2048, true, c.settings);
    EXPECT_TRUE(capture.contains("ads.json")) << capture.text();
    EXPECT_TRUE(capture.contains(c.field)) << capture.text();
  }
}

}  // namespace
}  // namespace gb
