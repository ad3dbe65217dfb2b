// The assembled game: the class registry, the progress store, the device, the service
// stand-ins and, once launched, the engine. main() and the scenario runner both build on it.
#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "core/ModeControllers.h"
#include "core/ScenarioCommands.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/BannerCutouts.h"
#include "platform/ads/StandInAdNetworks.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/JsonlAnalyticsSink.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SavingNotice.h"
#include "platform/review/ReviewSheetOverlay.h"
#include "platform/review/StandInReviewService.h"

namespace gb {

class GameApp {
 public:
  /// How long a full-screen ad or the rating sheet stays up in a headless run.
  static constexpr double kHeadlessAutoCloseSeconds = 3.0;

  /// Opens the progress store in options.dataDir (or the user's data folder).
  explicit GameApp(const AppOptions& options);
  ~GameApp();

  const BindingRegistry& registry() const { return registry_; }
  /// The scenario commands the game folders added.
  const ScenarioCommands& scenarioCommands() const { return scenario_; }
  PlayerPrefs& prefs() { return *prefs_; }
  Device& device() { return device_; }
  RecordingAnalytics& analytics() { return analytics_; }
  StandInAdNetworks& ads() { return *ads_; }
  StandInReviewService& review() { return *review_; }
  /// The sound output (the mixer in a window with a device, silent otherwise); set by Launch.
  AudioBackend& audio() {
    assert(audio_ && "The game has not been launched yet.");
    return *audio_;
  }
  /// Where the progress store and analytics.jsonl live.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  /// Starts the engine at scene 0, as the platform opens the first scene. With a later
  /// `startScene`, starts as if the splash had run: one frame of scene 0 (so the services that
  /// survive scene loads exist), then that scene replaces it.
  Engine& Launch(int startScene = 0);
  bool launched() const { return engine_ != nullptr; }
  Engine& engine() {
    assert(engine_ && "The game has not been launched yet.");
    return *engine_;
  }

 private:
  AppOptions options_;
  BindingRegistry registry_;
  ModeControllers modes_;
  ScenarioCommands scenario_;
  PlatformHooks hooks_;
  std::unique_ptr<PlayerPrefs> prefs_;
  Device device_;
  RecordingAnalytics analytics_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<JsonlAnalyticsSink> analyticsFile_;
  std::unique_ptr<TeeAnalytics> analyticsTee_;
  std::unique_ptr<StandInAdNetworks> ads_;
  std::unique_ptr<StandInReviewService> review_;
  std::unique_ptr<BannerCutouts> bannerCutouts_;
  // In a window only: the ads and the rating sheet drawn, with buttons that close them, stacked
  // so that only the one on top takes input.
  OverlayStack overlays_;
  std::unique_ptr<AdOverlay> adOverlay_;
  std::unique_ptr<ReviewSheetOverlay> reviewOverlay_;
  std::unique_ptr<SavingNotice> savingNotice_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<AudioSystem> audioSystem_;
  std::unique_ptr<EngineSystem> freeCamera_;  ///< --free-camera only
  std::unique_ptr<Engine> engine_;
  // After the engine, so it goes first: the world unhooks itself from the running engine.
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace gb
