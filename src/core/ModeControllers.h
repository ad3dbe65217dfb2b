// The mode controllers the game knows, by the mode text stored under "Mode": each mode's folder
// adds its controller's scene accessor, the application provides the table through the service
// locator, and whoever must ask "which mode runs, is it paused" asks here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ModeController.h"

namespace gb {

class ModeControllers {
 public:
  /// The scene's controller of a mode, or null when the loaded scene has none.
  using Accessor = ModeController* (*)();

  /// Adds the controller of mode `mode` ("Parking", "OffRoad", "Racing").
  void Add(std::string_view mode, Accessor find);
  /// The loaded scene's controller of `mode`, or null (also for a mode nobody added).
  ModeController* Find(std::string_view mode) const;
  /// The first mode controller present in the loaded scene, or null (the menu, the splash).
  ModeController* Running() const;
  /// True while every mode's controller is absent from the scene or paused: the freeze rule.
  bool AllAbsentOrPaused() const;
  bool empty() const { return modes_.empty(); }

 private:
  std::vector<std::pair<std::string, Accessor>> modes_;
};

}  // namespace gb
