// How long a headless frame of a parking course takes while its recorded solution drives it
// (median and 99th percentile over the drive), and how long scene 2 takes to load a course.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Percentile.h"
#include "app/GameApp.h"
#include "core/CourseSolution.h"
#include "core/PrefKeys.h"
#include "parking/GameManager.h"
#include "parking/ParkingCourse.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr double kFrameDt = 1.0 / 60;
constexpr int kMaxFrames = 120 * 60;  // a drive that has not parked after two minutes is stuck

gb::AppOptions BenchOptions(const std::filesystem::path& folder) {
  gb::ParsedCommandLine parsed = gb::ParseCommandLine({"--headless"});
  parsed.options.dataDir = folder;
  return parsed.options;
}

struct BenchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "gearbay-parking-bench";
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

/// The vehicle a player has by each level: the won ones from 11 and 21 on.
int VehicleFor(int level) { return level <= 10 ? 0 : level <= 20 ? 1 : 2; }

void StoreLevel(gb::Engine& engine, int level) {
  gb::PlayerPrefs& prefs = engine.prefs();
  prefs.SetInt(gb::keys::Mode1Level, level);
  prefs.SetInt(gb::keys::CurrentVarno, VehicleFor(level));
  prefs.SetString(gb::keys::Mode, gb::keys::kModeParking);
}

using gbbench::Percentile;

void BM_ParkingCourseFrame(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  BenchFolder folder;
  gb::GameApp app(BenchOptions(folder.path));
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(kFrameDt);
  gb::ParkingCourse course = gb::LoadCourse(gb::CourseFile(engine.dataDir(), level));
  std::vector<double> frameMs;
  bool parked = true;
  for (auto _ : state) {
    state.PauseTiming();
    StoreLevel(engine, level);
    engine.LoadScene(2);
    engine.RunFrame(kFrameDt);
    gb::GameManager* gm = gb::GameManager::Instance();
    gb::GameObject* vehicle = gm ? gm->DrivenVehicle() : nullptr;
    if (!vehicle) {
      state.SkipWithError("the parking level has no driven vehicle");
      return;
    }
    vehicle->AddComponent<gb::CourseSolution>().path = course.solution;
    state.ResumeTiming();
    int frames = 0;
    while (!gm->IsGameCompletedOrFail && frames++ < kMaxFrames) {
      auto start = std::chrono::steady_clock::now();
      engine.RunFrame(kFrameDt);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    parked = parked && gm->IsGameCompletedOrFail;
  }
  if (!parked) state.SkipWithError("the solution did not finish the course");
  state.counters["frames"] =
      static_cast<double>(frameMs.size()) / static_cast<double>(state.iterations());
  state.counters["median_ms"] = Percentile(frameMs, 0.5);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
}
BENCHMARK(BM_ParkingCourseFrame)->DenseRange(1, 30)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Scene 2 loaded at once with a course: the load and the first frame, which builds the course.
void BM_ParkingSceneLoad(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  BenchFolder folder;
  gb::GameApp app(BenchOptions(folder.path));
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(kFrameDt);
  StoreLevel(engine, level);
  for (auto _ : state) {
    // The load happens at the end of this frame, and the course builds in the next.
    engine.LoadScene(2);
    engine.RunFrame(kFrameDt);
    engine.RunFrame(kFrameDt);
  }
}
BENCHMARK(BM_ParkingSceneLoad)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
