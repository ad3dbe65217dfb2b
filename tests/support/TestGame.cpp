/*
 * Assembles a real engine over a throwaway data folder. The constructor registers the components,
 * writes the scene files and their build list, and only then creates the engine and hands it the
 * shared services.
 */
#include "support/TestGame.h"

#include <fstream>
#include <random>

#include "app/GameComponents.h"
#include "app/GameHooks.h"
#include "core/GameRegistry.h"

namespace gb::test {

TempFolder::TempFolder() {
  std::random_device seed;
  // Two random numbers make a name clash between test processes unlikely.
  path_ = std::filesystem::temp_directory_path() /
          ("gearbay-test-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

DeviceSettings TestGame::SimulatedDevice() {
  DeviceSettings settings;
  settings.simulatedClock = true;
  settings.openUrlsForReal = false;
  settings.memoryMB = 2048;
  settings.networkReachable = true;
  return settings;
}

TestGame::TestGame(std::vector<std::string> scenes,
                   std::function<void(BindingRegistry&)> registerExtra, DeviceSettings device)
    : device_(device) {
  GameRegistry game{registry_, modes_, scenario_};
  RegisterGame(game);
  hooks_ = GameHooks(modes_);
  // Probe classes join the registry before any scene that names them can load.
  if (registerExtra) registerExtra(registry_);
  std::filesystem::create_directories(folder_.path() / "scenes");
  nlohmann::json build = {{"scenes", nlohmann::json::array()}};
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::string name = "scene" + std::to_string(i) + ".json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it. The first scene becomes scene0.json, build index 0.
    std::ofstream(folder_.path() / "scenes" / name) << scenes[i];
    build["scenes"].push_back(name);
  }
  std::ofstream(folder_.path() / "scenes" / "build.json") << build.dump();
  EngineSettings settings;
  settings.dataDir = folder_.path();
  engine_ = std::make_unique<Engine>(settings, registry_, *prefs_, device_);
  engine_->services().Provide<ModeControllers>(&modes_);
  engine_->services().Provide<PlatformHooks>(&hooks_);
}

}  // namespace gb::test
