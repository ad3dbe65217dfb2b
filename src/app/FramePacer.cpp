/*
 * Picks a swap interval and a frame cap once, at construction, then holds the window to that cap
 * by sleeping at the end of each frame. The constructor turns the cap into a period, and EndFrame
 * moves a deadline forward by that period and sleeps until it. Uncapped pacing leaves the period
 * at 0, which makes EndFrame return at once.
 */
#include "app/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace gb {

FramePacer::FramePacer(const FramePacing& pacing, int refreshHz,
                       const SetSwapInterval& setSwapInterval, Sleep sleep)
    : sleep_(std::move(sleep)) {
  if (pacing.uncapped) {
    setSwapInterval(0);
    return;
  }
  if (pacing.vsync && setSwapInterval(-1))
    swap_ = Swap::Adaptive;
  else if (pacing.vsync && setSwapInterval(1))
    swap_ = Swap::Vsync;
  else
    setSwapInterval(0);
  if (pacing.fpsCap) {
    capFps_ = *pacing.fpsCap;
  } else {
    // A 60 Hz display gives a cap of 60, or 66 once vsync is in effect; an explicit fpsCap is
    // taken as given, without that margin.
    capFps_ = refreshHz > 0 ? refreshHz : kUnknownRefreshFps;
    if (swap_ != Swap::Immediate) capFps_ *= kVsyncBackstop;
  }
  period_ = 1.0 / capFps_;
}

FramePacer FramePacer::ForWindow(const FramePacing& pacing, SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  int refreshHz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  return FramePacer(
      pacing, refreshHz, [](int interval) { return SDL_GL_SetSwapInterval(interval) == 0; },
      [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
}

std::string FramePacer::Describe() const {
  const char* swap = swap_ == Swap::Adaptive ? "adaptive vsync"
                     : swap_ == Swap::Vsync  ? "vsync"
                                             : "no vsync";
  if (capFps_ <= 0) return std::string(swap) + ", uncapped";
  char text[96];
  std::snprintf(text, sizeof text, "%s, capped at %.0f fps", swap, capFps_);
  return text;
}

double FramePacer::EndFrame(double now) {
  if (period_ <= 0) return 0;
  if (!started_) {
    started_ = true;
    next_ = now;
    return 0;
  }
  // Counted from the last deadline, not from now, so a sleep that overruns by 2 ms shortens the
  // next wait instead of slowing the average rate.
  next_ += period_;
  if (next_ < now - period_) next_ = now;  // late by more than a frame: no burst to catch up
  double wait = next_ - now;
  if (wait <= 0) return 0;
  sleep_(wait);
  return wait;
}

}  // namespace gb
