#include "app/GameApp.h"

#include "core/GameComponents.h"
#include "platform/PlatformComponents.h"

namespace gb {

GameApp::GameApp(const AppOptions& options) : options_(options), device_(options.device) {
  RegisterPlatformComponents(registry_);
  RegisterGameComponents(registry_);
  std::filesystem::path folder = options.dataDir.value_or(PlayerPrefs::DefaultFolder());
  prefs_ = PlayerPrefs::Open(folder / PlayerPrefs::kFileName);
}

GameApp::~GameApp() {
  // The engine commits the store as it shuts down, so it must go first.
  engine_.reset();
}

Engine& GameApp::Launch(int buildIndex) {
  assert(!engine_ && "The game is launched once per run.");
  EngineSettings settings;
  settings.dataDir = options_.gameDataDir;
  settings.seed = options_.seed;
  engine_ = std::make_unique<Engine>(settings, registry_, *prefs_, device_);
  engine_->services().Provide<AnalyticsService>(&analytics_);
  engine_->Launch(buildIndex);
  return *engine_;
}

}  // namespace gb
