// Heap allocations per frame of the headless game once warmed up: the menu, a parking course
// while its recorded solution drives, an offroad course and the race, each over 1000 and 2000
// frames after the same warm-up. A steady frame loop allocates nothing, so every figure is 0.
//
//   build/release/bench/AllocationBench [--warmup-frames N] [--frames N] [--level N] [--trace N]
//
// --trace N prints the call stacks of the first N steady allocations of each run.
// Exits 1 when a steady frame allocated.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "counting/AllocationCounter.h"

namespace {

/// The longest recorded drive by default, so the vehicle is still driving after 2000 frames.
int g_level = 30;

struct MeasuredScene {
  const char* name;
  int buildIndex;  // or 0 for the parking course
};

int g_trace = 0;

bool Measure(const MeasuredScene& scene, long warmup, const std::vector<long>& spans) {
  bool steady = true;
  for (long frames : spans) {
    gbbench::BenchGame game("allocation-bench");
    if (scene.buildIndex) {
      game.engine().LoadScene(scene.buildIndex);
      game.Frames(1);
    } else if (!game.StartCourse(g_level)) {
      std::fprintf(stderr, "AllocationBench: parking level %d has no driven vehicle\n", g_level);
      return false;
    }
    game.Frames(warmup);
    gbcount::AllocationScope counted;
    gbcount::TraceNext(g_trace);
    game.Frames(frames);
    gbcount::AllocationTally tally = counted.sinceStart();
    gbcount::TraceNext(0);
    double perFrame = static_cast<double>(tally.blocks) / static_cast<double>(frames);
    std::printf("%-28s %5ld frames  %8.3f blocks/frame  %10.1f bytes/frame\n", scene.name, frames,
                perFrame, static_cast<double>(tally.bytes) / static_cast<double>(frames));
    steady = steady && tally.blocks == 0;
  }
  return steady;
}

int Usage() {
  std::fprintf(stderr,
               "usage: AllocationBench [--warmup-frames N] [--frames N] [--level N] [--trace N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long warmup = 600;
  std::vector<long> spans{1000, 2000};
  if (argc % 2 == 0) return Usage();
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--warmup-frames")
      warmup = std::max(0L, std::atol(argv[i + 1]));
    else if (flag == "--frames")
      spans = {std::max(1L, std::atol(argv[i + 1]))};
    else if (flag == "--level")
      g_level = std::clamp(std::atoi(argv[i + 1]), 1, gbbench::kCourseCount);
    else if (flag == "--trace")
      g_trace = std::max(0, std::atoi(argv[i + 1]));
    else
      return Usage();
  }
  std::printf("after %ld warm-up frames (%.0f s):\n", warmup,
              static_cast<double>(warmup) * gbbench::kFrameDt);
  bool steady = true;
  for (const MeasuredScene& scene :
       {MeasuredScene{"menu", gbbench::kMenuScene}, MeasuredScene{"parking, driving", 0},
        MeasuredScene{"offroad", gbbench::kOffroadScene},
        MeasuredScene{"race", gbbench::kRaceScene}})
    steady = Measure(scene, warmup, spans) && steady;
  return steady ? 0 : 1;
}
