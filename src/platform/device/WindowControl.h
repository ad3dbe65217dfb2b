// What the game may ask of its window, provided as a service by the windowed runner (headless
// runs have none): apply the display settings the store now holds.
#pragma once

namespace gb {

class WindowControl {
 public:
  virtual ~WindowControl() = default;
  /// Fullscreen or windowed, window size, vertical sync and frame cap, as stored.
  virtual void ApplyDisplaySettings() = 0;
};

}  // namespace gb
