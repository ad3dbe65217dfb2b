// An offroad level launched through the scenario runner, so the run is the game's own: the store
// seeded, scene 3 loaded with the level and vehicle asked for, and its objects at hand by name.
#pragma once

#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"

namespace gb::test {

class OffroadLevel {
 public:
  /// `seed` is script text run before the launch, such as "pref set int UnlockLevels2 7\n". No
  /// frame of the level has run yet when the constructor returns.
  explicit OffroadLevel(int level, int vehicle = 0, const std::string& seed = "");

  /// Runs script text on the level; 0 when every check passed (see output() otherwise).
  int Run(const std::string& script);
  /// What the runs printed so far: failed checks and script errors.
  std::string output() const { return out_.str(); }

  Scene& scene();
  /// The object of that name anywhere in the scene, hidden ones included; throws when absent.
  GameObject& Named(const std::string& name);

 private:
  std::ostringstream out_;
  ScenarioRunner runner_;
};

}  // namespace gb::test
