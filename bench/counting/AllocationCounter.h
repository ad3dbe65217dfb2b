// Counts the program's heap allocations: every operator new, and malloc, calloc and realloc
// where no sanitizer owns them. Linked only into the programs that measure allocations (the
// allocation benchmark and the test of the frame loop's allocations), never into the game.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gbcount {

struct AllocationTally {
  uint64_t blocks = 0;
  uint64_t bytes = 0;
};

/// Allocations since the program started, on every thread.
AllocationTally Allocations();

/// Prints the call stack of each of the next `count` allocations to stderr (symbol names need
/// -rdynamic or a build with symbols), to find where a frame allocates.
void TraceNext(int count);

/// Tallies the allocation by the code that asked for it; defined only in the preloaded counter
/// (CallerTally.cpp), elsewhere null.
[[gnu::weak]] void NoteCaller(std::size_t size);

/// Counts the allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(Allocations()) {}
  AllocationTally sinceStart() const {
    AllocationTally now = Allocations();
    return {now.blocks - start_.blocks, now.bytes - start_.bytes};
  }

 private:
  AllocationTally start_;
};

}  // namespace gbcount
