/*
 * Runs a suspended coroutine to its next wait or its end, then rethrows any exception it stored.
 */
#include "platform/engine/Routine.h"

#include <cassert>

namespace gb {

void Routine::resume() {
  assert(handle_ && !handle_.done() && "Resuming a routine that has finished.");
  handle_.promise().wait = {};
  handle_.resume();
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

}  // namespace gb
