/*
 * Launches the game and steps it with a constant frame time until a frame limit, a quit request, a
 * signal or a fatal engine error ends the loop. The signal handler just sets an atomic flag, which
 * the loop reads between frames.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/GameApp.h"

namespace gb {
namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

}  // namespace

int RunHeadless(const AppOptions& options, bool pacedToRealTime) {
  GameApp app(options);
  Engine& engine = app.Launch(options.startScene);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  int64_t frameLimit = -1;
  if (options.frames) frameLimit = *options.frames;
  // Seconds win when both limits are given: 2 s at a frame time of 0.02 s is 100 frames. With
  // neither, the limit stays -1 and the loop has no end of its own.
  if (options.seconds) frameLimit = std::llround(*options.seconds / options.frameDt);
  int shownScene = -2;
  auto next = std::chrono::steady_clock::now();
  for (int64_t frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
    if (!engine.fatalError().empty()) return 1;
    if (g_interrupted || app.device().QuitRequested()) break;
    int scene = engine.activeScene().buildIndex();
    if (scene != shownScene) {
      std::cout << "scene " << scene << " (" << engine.activeScene().name() << ")" << std::endl;
      shownScene = scene;
    }
    engine.RunFrame(options.frameDt);
    if (pacedToRealTime) {
      // The deadline moves on from the previous deadline, not from the current time, so a slow
      // frame is made up by shorter sleeps after it.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(options.frameDt));
      std::this_thread::sleep_until(next);
    }
  }
  return engine.fatalError().empty() ? 0 : 1;
}

}  // namespace gb
