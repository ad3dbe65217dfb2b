// Runs the timed sequences (coroutines) and delayed calls of every component, once per frame
// after the frame update. Entries are kept in start order, so a run resumes them the same way
// every time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace gb {

class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}

  /// Runs the routine at once up to its first wait, then keeps it until it ends.
  CoroutineId Start(Component& owner, Routine routine);
  void Stop(CoroutineId id);
  void StopAll(const Component& owner);
  int runningCount() const;

  void Invoke(Component& owner, std::string_view operation, double delay, double repeatRate);
  /// An empty operation name cancels every delayed call of the owner.
  void CancelInvoke(const Component& owner, std::string_view operation);
  bool IsInvoking(const Component& owner, std::string_view operation) const;

  /// The frame's turn: due delayed calls, then routines whose wait is over.
  void RunDelayedCalls();
  void ResumeRoutines();

 private:
  struct Running {
    Ref<Component> owner;
    const Component* ownerAddress;
    CoroutineId id;
    Routine routine;
    int64_t lastFrame;
    bool stopped = false;
  };
  struct Delayed {
    Ref<Component> owner;
    const Component* ownerAddress;
    std::string operation;
    double due;
    double repeatRate;  // negative: once
    int64_t scheduledFrame;
    bool cancelled = false;
  };

  /// Resumes one routine and notes its next wait; returns false once it has ended.
  bool Step(Running& entry);
  void StartClock(RoutineWait& wait) const;
  bool WaitIsOver(const RoutineWait& wait) const;
  void Compact();

  const Time& time_;
  std::vector<Running> running_;
  std::vector<Delayed> delayed_;
  int64_t nextId_ = 1;
  Running* current_ = nullptr;  // the routine being resumed right now, if any
};

}  // namespace gb
