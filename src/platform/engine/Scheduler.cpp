/*
 * Runs timed sequences and named delayed calls against the game's clocks. Start runs a sequence to
 * its first wait and lists it; ResumeRoutines continues those whose wait is over, and
 * RunDelayedCalls fires the calls that are due. Code run by either may start or stop others, so
 * entries are flagged rather than erased, and Compact drops them at the end of ResumeRoutines.
 * Frame numbers keep a new entry from running again in the frame it was made.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Bindings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace gb {
namespace {

// Summing frame times in floating point lands a hair short of a round deadline (90 frames of
// 1/60 s make 1.4999999999999998 s); a deadline this close counts as reached.
constexpr double kDeadlineSlack = 1e-9;

std::string describe(const Component& c) {
  return std::string(c.className()) + " on '" + c.gameObject().name + "'";
}

}  // namespace

// A sequence that finishes or fails before its first wait is not listed, yet its id is still
// returned; stopping that id does nothing.
CoroutineId Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  Running entry{Ref<Component>(&owner), &owner, CoroutineId{nextId_++}, std::move(routine),
                time_.frameCount()};
  if (!Step(entry)) return entry.id;
  CoroutineId id = entry.id;
  running_.push_back(std::move(entry));
  return id;
}

// Returns true if the routine is waiting again and should be kept. Calls nest when a routine
// starts another, hence current_ is saved and restored.
bool Scheduler::Step(Running& entry) {
  // While it runs, the entry is outside running_; Stop and StopAll reach it through current_.
  Running* outer = std::exchange(current_, &entry);
  bool threw = false;
  try {
    entry.routine.resume();
  } catch (const std::exception& e) {
    log::error("timed sequence of " + describe(*entry.owner) + " stopped: " + e.what());
    threw = true;
  }
  current_ = outer;
  // A routine that stopped itself is given up only here, since a coroutine must not be destroyed
  // while it runs.
  if (threw || entry.stopped || entry.routine.done()) return false;
  entry.lastFrame = time_.frameCount();
  StartClock(entry.routine.wait());
  return true;
}

void Scheduler::Stop(CoroutineId id) {
  for (auto& entry : running_)
    if (entry.id.value == id.value) entry.stopped = true;
  if (current_ && current_->id.value == id.value) current_->stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& entry : running_)
    if (entry.ownerAddress == &owner) entry.stopped = true;
  if (current_ && current_->ownerAddress == &owner) current_->stopped = true;
}

int Scheduler::runningCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [](const Running& e) { return !e.stopped && e.owner; }));
}

// At game time 10, a scaled wait of 1.5 s gets the deadline 11.5.
void Scheduler::StartClock(RoutineWait& wait) const {
  // A wait counts from the moment the routine suspended, by the clock of that frame.
  if (wait.kind == RoutineWait::Kind::Scaled) wait.deadline = time_.time() + wait.seconds;
  if (wait.kind == RoutineWait::Kind::Realtime)
    wait.deadline = time_.realtimeSinceStartup() + wait.seconds;
}

bool Scheduler::WaitIsOver(const RoutineWait& wait) const {
  using Kind = RoutineWait::Kind;
  switch (wait.kind) {
    // NextFrame needs no test here, as ResumeRoutines already skips routines that ran in this
    // frame.
    case Kind::None:
    case Kind::NextFrame:
      return true;
    case Kind::Scaled:
      return time_.time() + kDeadlineSlack >= wait.deadline;
    case Kind::Realtime:
      return time_.realtimeSinceStartup() + kDeadlineSlack >= wait.deadline;
    case Kind::Until:
      return wait.condition();
  }
  return true;
}

void Scheduler::ResumeRoutines() {
  // Routines started during this pass run their first part at once and wait for a later frame.
  size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& entry = running_[i];
    if (entry.stopped || !entry.owner) continue;
    if (entry.lastFrame == time_.frameCount()) continue;
    RoutineWait& wait = entry.routine.wait();
    bool over = false;
    try {
      over = WaitIsOver(wait);
    } catch (const std::exception& e) {
      log::error("wait condition of " + describe(*entry.owner) + " failed: " + e.what());
      entry.stopped = true;
      continue;
    }
    if (!over) continue;
    // Step may start new routines, which appends to running_ and moves the entries.
    Running moved = std::move(running_[i]);
    // The emptied slot keeps the routine's place and counts as stopped until the entry returns, so
    // the running order does not change.
    running_[i].stopped = true;
    bool alive = Step(moved);
    // Indexed afresh, because entry and wait may dangle once Step has appended to running_.
    running_[i] = std::move(moved);
    running_[i].stopped = !alive;
  }
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(running_, [](const Running& e) { return e.stopped || !e.owner; });
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.owner; });
}

void Scheduler::Invoke(Component& owner, std::string_view operation, double delay,
                       double repeatRate) {
  const ClassInfo* info = owner.classInfo();
  assert(info && "Invoke needs a registered component class.");
  const OperationBinding* op = info ? info->FindOperation(operation) : nullptr;
  // Checked now, so a wrong name is logged when the call is scheduled. Parameters are ruled out
  // because RunDelayedCalls passes none.
  if (!op || !op->parameterKinds.empty()) {
    log::error("Invoke: " + std::string(owner.className()) + " has no operation '" +
               std::string(operation) + "' without parameters");
    return;
  }
  // A negative delay counts as 0, and even then the call waits for a later frame.
  delayed_.push_back({Ref<Component>(&owner), &owner, std::string(operation),
                      time_.time() + std::max(0.0, delay), repeatRate, time_.frameCount()});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view operation) {
  // An empty name cancels all delayed calls of this owner.
  for (auto& d : delayed_)
    if (d.ownerAddress == &owner && (operation.empty() || d.operation == operation))
      d.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.cancelled && d.owner && d.ownerAddress == &owner && d.operation == operation;
  });
}

void Scheduler::RunDelayedCalls() {
  size_t count = delayed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayed_[i].cancelled || !delayed_[i].owner) continue;
    if (delayed_[i].scheduledFrame == time_.frameCount()) continue;
    if (time_.time() + kDeadlineSlack < delayed_[i].due) continue;
    Component& owner = *delayed_[i].owner;
    // Copied, because the call may schedule another and so move the entries.
    std::string operation = delayed_[i].operation;
    // Settled before the call, so during a single call IsInvoking no longer counts it. A repeat is
    // timed from the due time, not from now: due 2.0 at a rate of 0.5 gives 2.5, even if the frame
    // came at 2.1. A negative rate means a single call.
    if (delayed_[i].repeatRate >= 0)
      delayed_[i].due += delayed_[i].repeatRate;
    else
      delayed_[i].cancelled = true;
    // Delayed calls keep firing on an inactive object, like the game expects of its timers.
    try {
      owner.classInfo()->FindOperation(operation)->call(owner, {});
    } catch (const std::exception& e) {
      log::error("delayed call " + std::string(owner.className()) + "." + operation +
                 " failed: " + e.what());
    }
  }
}

}  // namespace gb
