// How long a headless frame of an offroad course takes while its recorded solution drives it
// (median and 99th percentile over the drive, and how many times faster than real time the whole
// run goes, by the wall clock and by the thread's CPU time), and how long scene 3 takes to load a
// course and build its ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchGame.h"
#include "Percentile.h"
#include "offroad/Game_Manager.h"
#include "offroad/OffroadCourse.h"

namespace {

using gbbench::kFrameDt;
using gbbench::kOffroadScene;
constexpr int kMaxFrames = 120 * 60;  // a drive that has not finished after two minutes is stuck
constexpr long kWarmUpFrames = 5 * 60;

void StoreLevel(gb::Engine& engine, int level) {
  gb::PlayerPrefs& prefs = engine.prefs();
  prefs.SetInt(gb::keys::Mode2Level, level);
  prefs.SetInt(gb::keys::CurrentVarno, 0);
  prefs.SetString(gb::keys::Mode, gb::keys::kModeOffRoad);
}

/// Loads the course and puts its recorded solution at the wheel; null without a driven vehicle.
gb::Game_Manager* StartCourse(gb::Engine& engine, int level, const gb::OffroadCourse& course) {
  StoreLevel(engine, level);
  engine.LoadScene(kOffroadScene);
  engine.RunFrame(kFrameDt);
  gb::Game_Manager* gm = gb::Game_Manager::Instance();
  gb::GameObject* vehicle = gm ? gm->DrivenVehicle() : nullptr;
  if (!vehicle) return nullptr;
  vehicle->AddComponent<gb::CourseSolution>().path = course.solution;
  return gm;
}

void BM_OffroadCourseFrame(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  gbbench::BenchGame game("offroad-bench");
  gb::Engine& engine = game.engine();
  gb::OffroadCourse course = gb::LoadOffroadCourse(gb::OffroadCourseFile(engine.dataDir(), level));
  // A few untimed seconds of the same drive first: the first drive of a process otherwise pays
  // for warming the code and the physics pools, which is the process's cost, not the course's.
  if (!StartCourse(engine, level, course)) {
    state.SkipWithError("the offroad level has no driven vehicle");
    return;
  }
  game.Frames(kWarmUpFrames);
  std::vector<double> frameMs;
  bool finished = true;
  double wallMs = 0, cpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gb::Game_Manager* gm = StartCourse(engine, level, course);
    if (!gm) {
      state.SkipWithError("the offroad level has no driven vehicle");
      return;
    }
    state.ResumeTiming();
    int frames = 0;
    double cpuStart = gbbench::CpuSeconds();
    // The gate pays at once; the vehicle is held 0.2 s later.
    while (!gm->isPause && frames++ < kMaxFrames) {
      double start = gbbench::WallSeconds();
      engine.RunFrame(kFrameDt);
      double ms = (gbbench::WallSeconds() - start) * 1000.0;
      frameMs.push_back(ms);
      wallMs += ms;
    }
    cpuSeconds += gbbench::CpuSeconds() - cpuStart;
    finished = finished && gm->isPause && engine.time().timeScale() > 0;
  }
  if (!finished) state.SkipWithError("the solution did not finish the course");
  double gameSeconds = static_cast<double>(frameMs.size()) * kFrameDt;
  state.counters["frames"] =
      static_cast<double>(frameMs.size()) / static_cast<double>(state.iterations());
  state.counters["median_ms"] = gbbench::Percentile(frameMs, 0.5);
  state.counters["p99_ms"] = gbbench::Percentile(frameMs, 0.99);
  state.counters["x_realtime"] = gameSeconds * 1000.0 / std::max(wallMs, 1e-9);
  state.counters["x_realtime_cpu"] = gameSeconds / std::max(cpuSeconds, 1e-9);
}
BENCHMARK(BM_OffroadCourseFrame)->DenseRange(1, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Scene 3 loaded at once with a course: the load and the first frame, which builds the course.
void BM_OffroadSceneLoad(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  gbbench::BenchGame game("offroad-bench");
  gb::Engine& engine = game.engine();
  StoreLevel(engine, level);
  for (auto _ : state) {
    engine.LoadScene(kOffroadScene);
    engine.RunFrame(kFrameDt);
    engine.RunFrame(kFrameDt);
  }
}
BENCHMARK(BM_OffroadSceneLoad)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
