// For the preloaded counter: the program's allocation total, printed to stderr as it exits.
#include <cstdio>

#include "AllocationCounter.h"

namespace {

struct PrintAtExit {
  ~PrintAtExit() {
    gbcount::AllocationTally tally = gbcount::Allocations();
    std::fprintf(stderr, "allocations: %llu blocks, %llu bytes\n",
                 static_cast<unsigned long long>(tally.blocks),
                 static_cast<unsigned long long>(tally.bytes));
  }
} printAtExit;

}  // namespace
