// The assembled game: the class registry, the progress store, the device, the service
// stand-ins and, once launched, the engine. main() and the scenario runner both build on it.
#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Device.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

class GameApp {
 public:
  /// Opens the progress store in options.dataDir (or the user's data folder).
  explicit GameApp(const AppOptions& options);
  ~GameApp();

  const BindingRegistry& registry() const { return registry_; }
  PlayerPrefs& prefs() { return *prefs_; }
  Device& device() { return device_; }
  RecordingAnalytics& analytics() { return analytics_; }

  /// Starts the engine at scene `buildIndex`, as the platform opens the first scene.
  Engine& Launch(int buildIndex = 0);
  bool launched() const { return engine_ != nullptr; }
  Engine& engine() {
    assert(engine_ && "The game has not been launched yet.");
    return *engine_;
  }

 private:
  AppOptions options_;
  BindingRegistry registry_;
  std::unique_ptr<PlayerPrefs> prefs_;
  Device device_;
  RecordingAnalytics analytics_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace gb
