// Frame-time figures of a screenshot run, for the rendering benchmark.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/render/DrawTally.h"

namespace gb {

/// Frame-time figures for the benchmark: the second half of a screenshot run, when loading is
/// over. With GEARBAY_PASS_TIMES=1 the GL work is waited for after the 3D view and after the
/// UI, so the time of each pass shows (that wait costs some overlap, so only when asked).
class FrameStats : public EngineSystem {
 public:
  explicit FrameStats(bool passTimes = false) : passTimes_(passTimes) {}
  void waitForPasses(bool on) { passTimes_ = on; }
  static double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void BeginFrame() {
    frameStart_ = Now();
    DrawTally::Restart();
  }
  /// The moment the 3D view starts (a system added just before the renderer).
  struct Before : EngineSystem {
    explicit Before(FrameStats& s) : stats(s) {}
    void Render() override { stats.sceneStart_ = Now(); }
    FrameStats& stats;
  };
  void Render() override {  // runs right after the 3D view's Render
    if (passTimes_) glFinish();
    sceneEnd_ = Now();
  }
  void UiDrawn() {
    if (passTimes_) glFinish();
    uiEnd_ = Now();
  }
  /// Counts the frame when `measuring`; frames before that are the warm-up.
  void EndFrame(bool measuring) {
    double end = Now();
    if (!measuring) return;
    ++frames_;
    total_ += end - frameStart_;
    game_ += sceneStart_ - frameStart_;
    scene_ += sceneEnd_ - sceneStart_;
    ui_ += uiEnd_ - sceneEnd_;
    for (int pass = 0; pass < DrawTally::kPasses; ++pass)
      draws_[static_cast<size_t>(pass)] += DrawTally::frame()[static_cast<size_t>(pass)];
  }
  /// The measured frames' GL draw calls, a frame on average, in all and by pass.
  std::string DrawReport() const {
    if (frames_ == 0) return "no frames measured";
    long all = 0;
    for (long d : draws_) all += d;
    std::string line = "draws a frame " + Average(all) + ":";
    for (int pass = 0; pass < DrawTally::kPasses; ++pass)
      line += std::string(pass ? "," : "") + " " + DrawTally::Name(static_cast<DrawPass>(pass)) +
              " " + Average(draws_[static_cast<size_t>(pass)]);
    return line;
  }
  std::string Report(int quality, int meshes) const {
    if (frames_ == 0) return "no frames measured";
    char line[256];
    std::snprintf(line, sizeof line,
                  "quality %d, %d meshes: %.1f fps over %d frames; per frame %.2f ms: game %.2f, "
                  "3D %.2f, UI %.2f ms%s",
                  quality, meshes, frames_ / total_, frames_, 1000 * total_ / frames_,
                  1000 * game_ / frames_, 1000 * scene_ / frames_, 1000 * ui_ / frames_,
                  passTimes_ ? " (passes waited for)" : "");
    return line;
  }

 private:
  std::string Average(long count) const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(count) / frames_);
    return text;
  }

  bool passTimes_;
  double frameStart_ = 0, sceneStart_ = 0, sceneEnd_ = 0, uiEnd_ = 0;
  double total_ = 0, game_ = 0, scene_ = 0, ui_ = 0;
  int frames_ = 0;
  std::array<long, DrawTally::kPasses> draws_{};
};

}  // namespace gb
