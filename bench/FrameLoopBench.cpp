// How long the headless game takes for one frame of the menu, and to load a scene at once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameApp.h"

namespace {

gb::AppOptions BenchOptions(const std::filesystem::path& folder) {
  gb::ParsedCommandLine parsed = gb::ParseCommandLine({"--headless"});
  parsed.options.dataDir = folder;
  return parsed.options;
}

struct BenchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "gearbay-bench";
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

void BM_MenuFrame(benchmark::State& state) {
  BenchFolder folder;
  gb::GameApp app(BenchOptions(folder.path));
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(1.0 / 60);
  engine.LoadScene(1);
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);
  for (auto _ : state) engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_MenuFrame);

void BM_ImmediateSceneLoad(benchmark::State& state) {
  BenchFolder folder;
  gb::GameApp app(BenchOptions(folder.path));
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(1.0 / 60);
  int scene = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine.LoadScene(scene);
    engine.RunFrame(1.0 / 60);  // the load happens at this frame's end
  }
}
BENCHMARK(BM_ImmediateSceneLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
