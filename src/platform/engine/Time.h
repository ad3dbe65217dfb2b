// The game's clocks. The engine advances them once per frame; components only read them, apart
// from the time scale, which the game sets (0 pauses, 0.4 plays the race finish in slow motion).
#pragma once

#include <cassert>
#include <cstdint>

namespace gb {

class Time {
 public:
  /// Seconds between physics steps. 0.02 s gives 50 steps per game second, enough for the
  /// vehicle layer, which substeps internally where it needs more.
  static constexpr double kDefaultFixedDeltaTime = 0.02;
  /// A frame longer than this (a hitch, a debugger stop) counts as this long, so that the game
  /// does not try to catch up with a burst of physics steps.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) {
    assert(scale >= 0 && "The time scale cannot be negative.");
    timeScale_ = scale;
  }

  double deltaTime() const { return deltaTime_; }                  ///< scaled seconds of this frame
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }  ///< real seconds of this frame
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(double seconds) {
    assert(seconds > 0 && "The fixed step must be positive.");
    fixedDeltaTime_ = seconds;
  }
  double time() const { return time_; }                  ///< scaled seconds since launch
  double unscaledTime() const { return unscaledTime_; }  ///< real seconds since launch
  double realtimeSinceStartup() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }  ///< scaled time of the last fixed step
  int64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }

 private:
  friend class Engine;
  double timeScale_ = 1.0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedDeltaTime_ = kDefaultFixedDeltaTime;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace gb
