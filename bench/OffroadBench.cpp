// How long a headless frame of an offroad course takes while its recorded solution drives it
// (median and 99th percentile over the drive, and how many times faster than real time the whole
// run goes), and how long scene 3 takes to load a course and build its ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Percentile.h"
#include "app/GameApp.h"
#include "core/CourseSolution.h"
#include "core/PrefKeys.h"
#include "offroad/Game_Manager.h"
#include "offroad/OffroadCourse.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr double kFrameDt = 1.0 / 60;
constexpr int kMaxFrames = 120 * 60;  // a drive that has not finished after two minutes is stuck

gb::AppOptions BenchOptions(const std::filesystem::path& folder) {
  gb::ParsedCommandLine parsed = gb::ParseCommandLine({"--headless"});
  parsed.options.dataDir = folder;
  return parsed.options;
}

struct BenchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "gearbay-offroad-bench";
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

void StoreLevel(gb::Engine& engine, int level) {
  gb::PlayerPrefs& prefs = engine.prefs();
  prefs.SetInt(gb::keys::Mode2Level, level);
  prefs.SetInt(gb::keys::CurrentVarno, 0);
  prefs.SetString(gb::keys::Mode, gb::keys::kModeOffRoad);
}

using gbbench::Percentile;

void BM_OffroadCourseFrame(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  BenchFolder folder;
  gb::GameApp app(BenchOptions(folder.path));
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(kFrameDt);
  gb::OffroadCourse course = gb::LoadOffroadCourse(gb::OffroadCourseFile(engine.dataDir(), level));
  std::vector<double> frameMs;
  bool finished = true;
  double wallMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StoreLevel(engine, level);
    engine.LoadScene(3);
    engine.RunFrame(kFrameDt);
    gb::Game_Manager* gm = gb::Game_Manager::Instance();
    gb::GameObject* vehicle = gm ? gm->DrivenVehicle() : nullptr;
    if (!vehicle) {
      state.SkipWithError("the offroad level has no driven vehicle");
      return;
    }
    vehicle->AddComponent<gb::CourseSolution>().path = course.solution;
    state.ResumeTiming();
    int frames = 0;
    // The gate pays at once; the vehicle is held 0.2 s later.
    while (!gm->isPause && frames++ < kMaxFrames) {
      auto start = std::chrono::steady_clock::now();
      engine.RunFrame(kFrameDt);
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      frameMs.push_back(ms);
      wallMs += ms;
    }
    finished = finished && gm->isPause && engine.time().timeScale() > 0;
  }
  if (!finished) state.SkipWithError("the solution did not finish the course");
  state.counters["frames"] =
      static_cast<double>(frameMs.size()) / static_cast<double>(state.iterations());
  state.counters["median_ms"] = Percentile(frameMs, 0.5);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
  state.counters["x_realtime"] =
      static_cast<double>(frameMs.size()) * kFrameDt * 1000.0 / std::max(wallMs, 1e-9);
}
BENCHMARK(BM_OffroadCourseFrame)->DenseRange(1, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Scene 3 loaded at once with a course: the load and the first frame, which builds the course.
void BM_OffroadSceneLoad(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  BenchFolder folder;
  gb::GameApp app(BenchOptions(folder.path));
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(kFrameDt);
  StoreLevel(engine, level);
  for (auto _ : state) {
    engine.LoadScene(3);
    engine.RunFrame(kFrameDt);
    engine.RunFrame(kFrameDt);
  }
}
BENCHMARK(BM_OffroadSceneLoad)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
