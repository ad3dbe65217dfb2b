// A whole headless race, from loading scene 4 to the result panel, with two vehicles on the
// strip and the player shifting whenever the shift lamp is green: how many seconds of play run
// per wall second (and per second of this thread's CPU time, which other work on a shared core
// does not inflate) on one core, and the median and 99th percentile of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchGame.h"
#include "Percentile.h"
#include "core/PrefKeys.h"
#include "platform/PlatformHooks.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/DashboardButton.h"
#include "racing/GameHandler.h"

namespace {

using gbbench::CpuSeconds;
using gbbench::kFrameDt;
using gbbench::Percentile;

constexpr int kMaxFrames = 90 * 60;  // a race still running after a minute and a half is stuck

/// Presses gear up when the engine sits in the current gear's window.
void ShiftInTheGreen(gb::Engine& engine, gb::GameHandler& race) {
  gb::VehicleController* car = race.playervehicle.get();
  if (!race.isGameStart || !car || car->changingGear || !race.gearUp ||
      !race.gearUp->activeInHierarchy())
    return;
  std::optional<int> index = gb::ShiftWindowIndex(car->currentGear, car->neutralGear);
  const gb::PlatformHooks* hooks = gb::PlatformHooks::Of(engine);
  std::optional<gb::ShiftWindow> window = index ? hooks->shiftWindow(*index) : std::nullopt;
  if (window && window->Contains(car->engineRPM, car->maxEngineRPM))
    race.gearUp->GetComponent<gb::DashboardButton>()->OnClicked();
}

void BM_WholeRace(benchmark::State& state) {
  gbbench::BenchGame game("race-bench");
  gb::Engine& engine = game.engine();
  std::vector<double> frameMs;
  double played = 0, wall = 0, cpu = 0;
  bool finished = true;
  for (auto _ : state) {
    engine.prefs().SetInt(gb::keys::RacingTutorial, 1);
    auto begin = std::chrono::steady_clock::now();
    double cpuBegin = CpuSeconds();
    engine.LoadScene(gb::GameHandler::kRaceScene);
    int frames = 0;
    gb::GameHandler* race = nullptr;
    while (frames++ < kMaxFrames) {
      auto start = std::chrono::steady_clock::now();
      engine.RunFrame(kFrameDt);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      race = gb::GameHandler::Instance();
      if (!race) continue;
      if (race->isPause && race->isGameStart) break;  // the result panel is up
      ShiftInTheGreen(engine, *race);
    }
    finished = finished && race && race->isPause;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    cpu += CpuSeconds() - cpuBegin;
    played += frames * kFrameDt;
  }
  if (!finished) state.SkipWithError("a race never reached its result panel");
  state.counters["x_realtime"] = played / std::max(wall, 1e-9);
  state.counters["x_realtime_cpu"] = played / std::max(cpu, 1e-9);
  state.counters["frame_p50_ms"] = Percentile(frameMs, 0.5);
  state.counters["frame_p99_ms"] = Percentile(frameMs, 0.99);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
