// What the plain-program benchmarks share: a headless game in a throw-away data folder, parking
// levels stored and driven by their recorded solutions, and wall-clock reading.
#pragma once

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "core/CourseSolution.h"
#include "core/PrefKeys.h"
#include "parking/GameManager.h"
#include "parking/ParkingCourse.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gbbench {

constexpr double kFrameDt = 1.0 / 60;
constexpr int kMenuScene = 1, kParkingScene = 2, kOffroadScene = 3, kRaceScene = 4;
constexpr int kCourseCount = 30;

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// This thread's CPU time: what the game itself cost, whatever else shares the core.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// A headless game past its splash, in its own data folder that goes with it.
class BenchGame {
 public:
  explicit BenchGame(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / ("gearbay-" + name)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    gb::ParsedCommandLine parsed = gb::ParseCommandLine({"--headless"});
    parsed.options.dataDir = folder_;
    app_ = std::make_unique<gb::GameApp>(parsed.options);
    engine_ = &app_->Launch(0);
    engine_->RunFrame(kFrameDt);
  }
  ~BenchGame() {
    app_.reset();
    std::filesystem::remove_all(folder_);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  gb::Engine& engine() { return *engine_; }
  void Frames(long count) {
    for (long i = 0; i < count; ++i) engine_->RunFrame(kFrameDt);
  }

  /// Loads parking level `level` with the vehicle a player has by then, and puts its recorded
  /// solution on the driven vehicle. Null when the level has no driven vehicle.
  gb::GameManager* StartCourse(int level) {
    gb::PlayerPrefs& prefs = engine_->prefs();
    prefs.SetInt(gb::keys::Mode1Level, level);
    prefs.SetInt(gb::keys::CurrentVarno, level <= 10 ? 0 : level <= 20 ? 1 : 2);
    prefs.SetString(gb::keys::Mode, gb::keys::kModeParking);
    engine_->LoadScene(kParkingScene);
    engine_->RunFrame(kFrameDt);
    gb::GameManager* gm = gb::GameManager::Instance();
    gb::GameObject* vehicle = gm ? gm->DrivenVehicle() : nullptr;
    if (!vehicle) return nullptr;
    vehicle->AddComponent<gb::CourseSolution>().path =
        gb::LoadCourse(gb::CourseFile(engine_->dataDir(), level)).solution;
    return gm;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<gb::GameApp> app_;
  gb::Engine* engine_ = nullptr;
};

}  // namespace gbbench
