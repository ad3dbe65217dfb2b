// One physics step (one 0.02 s frame of a bare scene) with 2 and with 10 SUVs driving side by
// side on a flat road: wheel rays, suspension, tyres, engine and the Bullet step.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/vehicle/TestRoad.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSetup.h"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
  auto specs = gb::LoadVehicleSetups(GEARBAY_DATA_DIR "/vehicles.json");
  gb::TestRoad road;
  for (int i = 0; i < state.range(0); ++i) {
    const gb::VehicleSetup& spec = specs[static_cast<size_t>(i) % specs.size()];
    gb::GameObject& v = gb::BuildVehicle(road.engine().activeScene(), spec, {(i - 5) * 5.0f, 0, 0});
    auto* car = v.GetComponent<gb::VehicleController>();
    car->externalController = true;
    car->gasInput = 0.5f;
    car->maxSpeed = 20;  // stay on the road however long the benchmark runs
  }
  for (int i = 0; i < 100; ++i) road.Step(0.02);
  for (auto _ : state) road.Step(0.02);
  state.SetLabel(std::to_string(state.range(0)) + " vehicles");
}
BENCHMARK(BM_PhysicsStep)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
