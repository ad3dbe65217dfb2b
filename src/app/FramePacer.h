// How fast the window draws: adaptive vsync where the driver offers it, else vsync, and a
// sleep-based cap on top (the display's refresh rate unless --fps-cap says otherwise), so a
// driver that takes the swap interval but never waits (a virtual display) cannot spin the CPU.
// --uncapped turns both off, for benchmarks. Headless runs never use this: they keep to the
// game's own clock and never sleep.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct SDL_Window;

namespace gb {

struct FramePacing {
  bool vsync = true;          ///< wait for the display where the driver can
  std::optional<int> fpsCap;  ///< frames a second; default the display's refresh rate
  bool uncapped = false;      ///< neither vsync nor a cap
};

class FramePacer {
 public:
  enum class Swap { Adaptive, Vsync, Immediate };
  /// Asks the driver for a swap interval (-1 adaptive, 1 vsync, 0 none); true when it took it.
  using SetSwapInterval = std::function<bool(int interval)>;
  using Sleep = std::function<void(double seconds)>;

  static constexpr int kUnknownRefreshFps = 60;
  /// With vsync in effect the cap sits this far above the refresh rate: a backstop only, never
  /// the thing that paces a display that really waits.
  static constexpr double kVsyncBackstop = 1.1;

  /// `refreshHz` is the display's rate, 0 where it cannot be known.
  FramePacer(const FramePacing& pacing, int refreshHz, const SetSwapInterval& setSwapInterval,
             Sleep sleep);
  /// For a window: its display's refresh rate, SDL's swap interval and a real sleep.
  static FramePacer ForWindow(const FramePacing& pacing, SDL_Window* window);

  Swap swap() const { return swap_; }
  double capFps() const { return capFps_; }  ///< 0 when uncapped
  std::string Describe() const;              ///< "adaptive vsync, capped at 66 fps", for the log

  /// Once a frame, after it is shown, with the time in seconds: sleeps what is left of the
  /// frame's share of the cap. A frame that ran late starts the count again rather than
  /// hurrying the next ones. Returns the seconds slept.
  double EndFrame(double now);
  /// After a pause in drawing (a minimised window): the next frame starts the count afresh.
  void Restart() { started_ = false; }

 private:
  Swap swap_ = Swap::Immediate;
  double capFps_ = 0;
  double period_ = 0;
  double next_ = 0;
  bool started_ = false;
  Sleep sleep_;
};

}  // namespace gb
