/*
 * Builds a throwaway engine around a data folder it writes itself, then lays the road in the
 * launched scene. Physics goes in before the launch, and the ground is created after it, when
 * there is an active scene to hold it.
 */
#include "platform/vehicle/TestRoad.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

TestRoad::TestRoad() {
  // The engine reads its scenes from a data folder: a private one with one empty scene.
  static std::atomic<int> serial{0};
  // The process id separates parallel test runs, the serial separates roads within one process.
  folder_ = std::filesystem::temp_directory_path() /
            ("gearbay-road-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(folder_ / "scenes");
  std::ofstream(folder_ / "scenes" / "build.json") << R"({"scenes": ["road.json"]})";
  std::ofstream(folder_ / "scenes" / "road.json") << R"({"name": "road", "objects": []})";
  RegisterPlatformComponents(registry_);
  prefs_ = PlayerPrefs::InMemory();
  DeviceSettings device;
  device.simulatedClock = true;
  device.openUrlsForReal = false;
  device_ = std::make_unique<Device>(device);
  EngineSettings settings;
  settings.dataDir = folder_;
  engine_ = std::make_unique<Engine>(settings, registry_, *prefs_, *device_);
  physics_ = InstallPhysics(*engine_);
  engine_->Launch(0);
  GameObject& ground = engine_->activeScene().CreateObject("Ground");
  // The box is centred here: z runs from 4900 − 5000 = −100 to 9900, and its top lies at y = 0.
  ground.transform().setPosition({0, -0.5f, 4900});
  ground.AddComponent<BoxCollider>().size = {200, 1, 10000};
}

TestRoad::~TestRoad() {
  // Physics was installed on the engine, so it goes first; the folder goes once the engine is
  // gone.
  physics_.reset();
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void TestRoad::Step(double seconds) { engine_->RunFrame(seconds); }

}  // namespace gb
