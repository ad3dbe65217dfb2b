/*
 * Answers questions about modes from a table of names and accessor functions. No controller is
 * cached: each query calls the accessors again, so the answer follows the loaded scene.
 */
#include "core/ModeControllers.h"

#include <cassert>

namespace gb {

void ModeControllers::Add(std::string_view mode, Accessor find) {
  assert(find && "A mode controller needs an accessor.");
  for ([[maybe_unused]] auto& [name, accessor] : modes_)
    assert(name != mode && "A mode is added once.");
  // Order of adding matters: Running returns the first controller found.
  modes_.emplace_back(std::string(mode), find);
}

ModeController* ModeControllers::Find(std::string_view mode) const {
  for (auto& [name, accessor] : modes_)
    if (name == mode) return accessor();
  return nullptr;
}

ModeController* ModeControllers::Running() const {
  for (auto& [name, accessor] : modes_)
    if (ModeController* controller = accessor()) return controller;
  return nullptr;
}

bool ModeControllers::AllAbsentOrPaused() const {
  for (auto& [name, accessor] : modes_)
    if (ModeController* controller = accessor(); controller && !controller->Paused()) return false;
  // Also reached with an empty table.
  return true;
}

}  // namespace gb
