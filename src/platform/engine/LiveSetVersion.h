// A count of the changes that may alter which components the frame loop runs: an object made,
// shown, hidden, moved under another parent or destroyed, a component added, enabled, disabled
// or destroyed, a scene switched. The engine keeps its list of live components from one phase
// to the next while the count stands still, instead of walking every object each phase.
#pragma once

#include <atomic>
#include <cstdint>

namespace gb {

class LiveSetVersion {
 public:
  static uint64_t current() { return version_.load(std::memory_order_relaxed); }
  static void Bump() { version_.fetch_add(1, std::memory_order_relaxed); }

 private:
  // A relaxed atomic costs what a plain count does and stays sound should a thread other than
  // the frame loop's ever make objects.
  static inline std::atomic<uint64_t> version_{0};
};

}  // namespace gb
