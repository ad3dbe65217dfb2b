// How many times faster than real time the headless game runs: every parking course driven by
// its recorded solution from load to parked, game seconds simulated per wall second beside the
// wall time, per course and as a median; then the frame cost with more vehicles driving.
// Run it pinned to one core for figures worth quoting:
//
//   taskset -c 0 build/release/bench/RealTimeBench [--courses N] [--level N] [--scaling-frames N]
//
// --level N drives that one course alone (to profile it); --scaling-frames 0 leaves out the
// scaling table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSetup.h"

namespace {

constexpr long kMaxCourseFrames = static_cast<long>(150 / gbbench::kFrameDt);  // stuck after that

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// Drives courses `first` to `last`; returns false if one did not park.
bool RunCourses(int first, int last) {
  gbbench::BenchGame game("realtime-bench");
  std::vector<double> ratios, cpuRatios;
  bool allParked = true;
  std::printf("course  frames  game s  wall ms  x real time   cpu ms  per cpu s\n");
  for (int level = first; level <= last; ++level) {
    gb::GameManager* gm = game.StartCourse(level);
    if (!gm) {
      std::fprintf(stderr, "RealTimeBench: parking level %d has no driven vehicle\n", level);
      return false;
    }
    long frames = 0;
    double start = gbbench::WallSeconds(), cpuStart = gbbench::CpuSeconds();
    while (!gm->IsGameCompletedOrFail && frames < kMaxCourseFrames) {
      game.engine().RunFrame(gbbench::kFrameDt);
      ++frames;
    }
    double wall = gbbench::WallSeconds() - start, cpu = gbbench::CpuSeconds() - cpuStart;
    double simulated = static_cast<double>(frames) * gbbench::kFrameDt;
    bool parked = gm->IsGameCompletedOrFail;
    allParked = allParked && parked;
    ratios.push_back(simulated / wall);
    cpuRatios.push_back(simulated / cpu);
    std::printf("%6d  %6ld  %6.1f  %7.1f  %10.0f×  %7.1f  %8.0f×%s\n", level, frames, simulated,
                wall * 1000, ratios.back(), cpu * 1000, cpuRatios.back(),
                parked ? "" : "  (did not park)");
  }
  auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf(
      "median %.0f× real time per wall second (%.0f–%.0f), %.0f× per CPU second, over %d courses\n",
      Median(ratios), *low, *high, Median(cpuRatios), last - first + 1);
  return allParked;
}

/// A parking frame (level 1, nobody driving the player's vehicle) with extra vehicles driving
/// slowly in a row beside the bay: the cost a vehicle adds.
void RunScaling(long frames) {
  std::printf("\nvehicles  µs per headless frame (wall, CPU)\n");
  for (int count : {1, 2, 10, 32}) {
    gbbench::BenchGame game("realtime-scaling");
    if (!game.StartCourse(1)) return;
    gb::Scene& scene = game.engine().activeScene();
    auto specs = gb::LoadVehicleSetups(game.engine().dataDir() / "vehicles.json");
    for (int i = 1; i < count; ++i) {
      const gb::VehicleSetup& spec = specs[static_cast<size_t>(i) % specs.size()];
      gb::GameObject& v =
          gb::BuildVehicle(scene, spec, {(i % 8 - 4) * 6.0f, 0.5f, 60.0f + (i / 8) * 12.0f});
      auto* car = v.GetComponent<gb::VehicleController>();
      car->externalController = true;
      car->gasInput = 0.3f;
      car->maxSpeed = 3;
    }
    game.Frames(60);
    double start = gbbench::WallSeconds(), cpuStart = gbbench::CpuSeconds();
    game.Frames(frames);
    double wall = (gbbench::WallSeconds() - start) / static_cast<double>(frames);
    double cpu = (gbbench::CpuSeconds() - cpuStart) / static_cast<double>(frames);
    std::printf("%8d  %8.1f  %8.1f\n", count, wall * 1e6, cpu * 1e6);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1, last = gbbench::kCourseCount;
  long scalingFrames = 3000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--courses")
      last = std::clamp(std::atoi(argv[i + 1]), 1, gbbench::kCourseCount);
    else if (flag == "--level")
      first = last = std::clamp(std::atoi(argv[i + 1]), 1, gbbench::kCourseCount);
    else if (flag == "--scaling-frames")
      scalingFrames = std::max(0L, std::atol(argv[i + 1]));
    else {
      std::fprintf(stderr, "usage: RealTimeBench [--courses N] [--level N] [--scaling-frames N]\n");
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: RealTimeBench [--courses N] [--level N] [--scaling-frames N]\n");
    return 2;
  }
  bool parked = RunCourses(first, last);
  if (scalingFrames > 0) RunScaling(scalingFrames);
  return parked ? 0 : 1;
}
