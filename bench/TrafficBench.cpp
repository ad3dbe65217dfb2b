// What background traffic adds to a headless frame: the menu with its street emptied against the
// same menu with 20 live traffic cars driving (the target: under 0.2 ms more per frame).
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "ambience/LaneDriver.h"
#include "ambience/TrafficController.h"
#include "platform/engine/Scene.h"

namespace {

void BM_MenuFrameWithTraffic(benchmark::State& state) {
  gbbench::BenchGame game("traffic-bench");
  gb::Engine& engine = game.engine();
  engine.LoadScene(gbbench::kMenuScene);
  game.Frames(1);
  gb::Scene& scene = engine.activeScene();
  auto* spawner = scene.FindObjectOfType<gb::TrafficController>();
  // The spawner stops, so the count holds still however long the benchmark runs.
  spawner->gameObject().SetActive(false);
  gb::Transform& traffic = scene.Find("Traffic")->transform();
  int cars = static_cast<int>(state.range(0));
  if (cars == 0) {
    for (gb::Transform* car : traffic.children()) scene.Destroy(car->gameObject());
  } else {
    while (traffic.childCount() < cars) spawner->SpawnVehicle();
  }
  game.Frames(1);
  for (gb::Transform* car : traffic.children())
    car->gameObject().GetComponent<gb::LaneDriver>()->laneLength = 1e9f;  // none leaves mid-run
  for (auto _ : state) engine.RunFrame(gbbench::kFrameDt);
  state.counters["cars"] = traffic.childCount();
}
BENCHMARK(BM_MenuFrameWithTraffic)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
