// Timed sequences as C++20 coroutines. A component starts one with StartCoroutine; it runs at
// once up to its first co_await and then resumes between frames, after the frame update:
//
//   Routine Blink() {
//     co_await WaitForSeconds{1.5};          // 1.5 s of scaled game time (stops while paused)
//     co_await WaitForSecondsRealtime{0.2};  // 0.2 s of real time (runs while paused)
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready; }};
//   }
//
// A routine belongs to the component that started it and ends with it: when the component's
// object is deactivated or destroyed, or its scene is replaced.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace gb {

struct WaitForSeconds {
  double seconds;  ///< scaled game time; never elapses while the time scale is 0
};
struct WaitForSecondsRealtime {
  double seconds;  ///< unscaled real time
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;  ///< checked once per frame, in the coroutine phase
};

/// What a suspended routine waits for. The scheduler turns a duration into a deadline as soon
/// as the routine suspends, against the clock of that frame.
struct RoutineWait {
  enum class Kind { None, Scaled, Realtime, NextFrame, Until } kind = Kind::None;
  double seconds = 0;
  double deadline = 0;
  std::function<bool()> condition;

  static RoutineWait For(Kind kind, double seconds = 0) {
    RoutineWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    return wait;
  }
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      return setWait(RoutineWait::For(RoutineWait::Kind::Scaled, w.seconds));
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      return setWait(RoutineWait::For(RoutineWait::Kind::Realtime, w.seconds));
    }
    std::suspend_always await_transform(NextFrame) {
      return setWait(RoutineWait::For(RoutineWait::Kind::NextFrame));
    }
    std::suspend_always await_transform(WaitUntil w) {
      RoutineWait next = RoutineWait::For(RoutineWait::Kind::Until);
      next.condition = std::move(w.condition);
      return setWait(std::move(next));
    }

   private:
    std::suspend_always setWait(RoutineWait next) {
      wait = std::move(next);
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  RoutineWait& wait() { return handle_.promise().wait; }
  /// Runs the routine to its next co_await; rethrows what the routine threw.
  void resume();

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace gb
