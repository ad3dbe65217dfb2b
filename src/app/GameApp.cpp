#include "app/GameApp.h"

#include "app/FreeCamera.h"
#include "app/GameComponents.h"
#include "app/GameHooks.h"
#include "app/StartupLog.h"
#include "core/GameRegistry.h"
#include "core/PlayerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"

namespace gb {

GameApp::GameApp(const AppOptions& options) : options_(options), device_(options.device) {
  GameRegistry game{registry_, modes_, scenario_};
  RegisterGame(game);
  hooks_ = GameHooks(modes_);
  std::filesystem::path folder = options.dataDir.value_or(PlayerPrefs::DefaultFolder());
  prefs_ = PlayerPrefs::Open(folder / PlayerPrefs::kFileName);
  dataFolder_ = folder;
  analyticsFile_ =
      std::make_unique<JsonlAnalyticsSink>(folder, [this] { return device_.NowTicks(); });
  analyticsTee_ = std::make_unique<TeeAnalytics>(
      std::vector<AnalyticsService*>{&analytics_, analyticsFile_.get()});
  // Headless runs have nobody to press a close button: full-screen ads and the rating sheet
  // close themselves after a few seconds of game time.
  std::optional<double> autoClose;
  if (options.headless) autoClose = kHeadlessAutoCloseSeconds;
  StandInAdSettings ads;
  if (options.adsLatencyMs) ads.latencySeconds = *options.adsLatencyMs / 1000.0;
  if (options.adsFill) ads.fillRate = *options.adsFill;
  ads.autoCloseSeconds = autoClose;
  ads.seed = options.seed;
  ads_ = std::make_unique<StandInAdNetworks>(ads);
  bannerCutouts_ = std::make_unique<BannerCutouts>(*ads_);
  review_ =
      std::make_unique<StandInReviewService>(StandInReviewSettings{options.reviewFail, autoClose});
}

GameApp::~GameApp() {
  // The physics world leaves the engine first; the engine commits the store as it shuts down,
  // with no retry clock left to wait for.
  prefs_->SetClock(nullptr);
  physics_.reset();
  engine_.reset();
}

Engine& GameApp::Launch(int startScene) {
  assert(!engine_ && "The game is launched once per run.");
  // A hook the game forgot is a start-up error, not a rule silently left out.
  hooks_.CheckComplete();
  EngineSettings settings;
  settings.dataDir = options_.gameDataDir;
  settings.seed = options_.seed;
  engine_ = std::make_unique<Engine>(settings, registry_, *prefs_, device_);
  engine_->services().Provide<AnalyticsService>(analyticsTee_.get());
  engine_->services().Provide<DisplayAdNetwork>(ads_.get());
  engine_->services().Provide<VideoAdNetwork>(ads_.get());
  engine_->services().Provide<ReviewService>(review_.get());
  engine_->services().Provide<ModeControllers>(&modes_);
  engine_->services().Provide<PlatformHooks>(&hooks_);
  // The UI keeps clear of the banners, headless too, so taps land where a player would see.
  engine_->services().Provide<ScreenCutouts>(bannerCutouts_.get());
  // The stand-ins keep to the game's unscaled clock, so scripted runs see the same answers in
  // the same frames every time.
  Engine* engine = engine_.get();
  ads_->SetClock([engine] { return engine->time().unscaledTime(); });
  review_->SetClock([engine] { return engine->time().unscaledTime(); });
  prefs_->SetClock([engine] { return engine->time().unscaledTime(); });
  engine_->AddSystem(*ads_);
  engine_->AddSystem(*review_);
  if (options_.quality) engine_->quality().Pin(*options_.quality);
  if (!options_.headless) {
    // After the stand-ins, so each frame draws what their tick left on screen.
    adOverlay_ = std::make_unique<AdOverlay>(*ads_, overlays_);
    reviewOverlay_ = std::make_unique<ReviewSheetOverlay>(*review_, overlays_);
    savingNotice_ = std::make_unique<SavingNotice>(*prefs_);
    engine_->AddSystem(*adOverlay_);
    engine_->AddSystem(*reviewOverlay_);
    engine_->AddSystem(*savingNotice_);
  }
  // Sound: the mixer in a window, the silent recorder headless or when no device opens. A new
  // run starts unpaused at the stored volumes.
  AudioListener::pause = false;
  ApplyRunSettings(PlayerSettings::Load(*prefs_));
  std::filesystem::path audioDir = options_.gameDataDir / "audio";
  if (!options_.headless) {
    audio_ = MixerAudio::Open(audioDir);
    StartupLog::Mark("the sound opened");
  }
  if (!audio_) audio_ = std::make_unique<SilentAudio>(audioDir);
  engine_->services().Provide<AudioBackend>(audio_.get());
  audioSystem_ = std::make_unique<AudioSystem>(*engine_, *audio_);
  engine_->AddSystem(*audioSystem_);
  // Rigid bodies, vehicles, triggers and contacts: one world, rebuilt for every scene.
  physics_ = InstallPhysics(*engine_);
  if (options_.freeCamera) {
    freeCamera_ = std::make_unique<FreeCamera>();
    engine_->AddSystem(*freeCamera_);
  }
  engine_->setFramesDrawn(!options_.headless || options_.headlessScreenshots);
  engine_->Launch(0);
  if (startScene > 0 && engine_->fatalError().empty()) {
    // One frame of the splash starts the services that survive; then the scene replaces it.
    engine_->RunFrame(options_.frameDt);
    engine_->LoadScene(startScene);
    engine_->RunFrame(options_.frameDt);
  }
  return *engine_;
}

}  // namespace gb
