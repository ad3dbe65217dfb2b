// A parking level launched through the scenario runner, so the run is the game's own: the store
// seeded, scene 2 loaded with the level and vehicle asked for, and its objects at hand by name.
#pragma once

#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"

namespace gb::test {

class ParkingLevel {
 public:
  /// `seed` is script text run before the launch, such as "pref set int Tutorial1 1\n". No frame
  /// of the level has run yet when the constructor returns. `framesDrawn` builds what only a
  /// drawn frame needs (the lot's merged dressing), as in a window.
  explicit ParkingLevel(int level, int vehicle = 0, const std::string& seed = "",
                        bool framesDrawn = false);

  /// Runs script text on the level; 0 when every check passed (see output() otherwise).
  int Run(const std::string& script);
  /// What the runs printed so far: failed checks and script errors.
  std::string output() const { return out_.str(); }

  Scene& scene();
  /// The object of that name anywhere in the scene, hidden ones included; throws when absent.
  GameObject& Named(const std::string& name);
  /// Whether the object is the last child of its parent, drawn above its siblings.
  bool InFront(const std::string& name);

 private:
  static AppOptions Options(bool framesDrawn);

  std::ostringstream out_;
  ScenarioRunner runner_;
};

}  // namespace gb::test
