/*
 * Reports which game-supplied hooks are unset and finds the hook set among an engine's services.
 * CheckComplete turns the list from Missing into one exception.
 */
#include "platform/PlatformHooks.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace gb {

// A new hook needs a line here, or CheckComplete will not notice its absence.
std::vector<std::string> PlatformHooks::Missing() const {
  std::vector<std::string> missing;
  if (!freezeVehicle) missing.emplace_back("freezeVehicle");
  if (!gearShiftedUp) missing.emplace_back("gearShiftedUp");
  if (!dashboardView) missing.emplace_back("dashboardView");
  if (!voiceCue) missing.emplace_back("voiceCue");
  if (!drivenVehicle) missing.emplace_back("drivenVehicle");
  if (!shiftWindow) missing.emplace_back("shiftWindow");
  if (!shiftWindowReached) missing.emplace_back("shiftWindowReached");
  return missing;
}

void PlatformHooks::CheckComplete() const {
  std::vector<std::string> missing = Missing();
  if (missing.empty()) return;
  std::string names;
  // Commas go only between names, as in "voiceCue, shiftWindow".
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  throw std::logic_error("the game provides no platform hook for: " + names);
}

const PlatformHooks* PlatformHooks::Of(const Engine& engine) {
  return engine.services().Find<PlatformHooks>();
}

const PlatformHooks* PlatformHooks::Current() {
  // Engine::Current is asked for only once an engine is known to exist; callers must handle null.
  return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr;
}

}  // namespace gb
