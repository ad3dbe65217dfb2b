// A small engine for tests: scene files written into a temporary data folder, an in-memory
// store, a simulated device clock, and the real component registry plus any probe classes.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/ModeControllers.h"
#include "core/ScenarioCommands.h"
#include "platform/PlatformHooks.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb::test {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestGame {
 public:
  /// `scenes` maps build order to scene file text (JSON); `registerExtra` adds probe classes.
  explicit TestGame(std::vector<std::string> scenes,
                    std::function<void(BindingRegistry&)> registerExtra = {},
                    DeviceSettings device = SimulatedDevice());
  static DeviceSettings SimulatedDevice();

  Engine& engine() { return *engine_; }
  Device& device() { return device_; }
  PlayerPrefs& prefs() { return *prefs_; }
  /// The mode controllers the game knows; a test may add a stand-in mode.
  ModeControllers& modes() { return modes_; }
  const std::filesystem::path& dataDir() const { return folder_.path(); }

  void Frames(int count, double dt = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(dt);
  }

 private:
  TempFolder folder_;
  BindingRegistry registry_;
  ModeControllers modes_;
  ScenarioCommands scenario_;
  PlatformHooks hooks_;
  std::unique_ptr<PlayerPrefs> prefs_ = PlayerPrefs::InMemory();
  Device device_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace gb::test
