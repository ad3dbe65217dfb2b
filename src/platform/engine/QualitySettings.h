// The rendering quality level (an index into the renderer's presets, 0 for the smallest
// devices). The game sets it at start-up from the device's memory; the renderer reads it.
#pragma once

namespace gb {

class QualitySettings {
 public:
  static constexpr int kLevelCount = 3;

  int level() const { return level_; }
  /// With applyExpensiveChanges false, costly changes (anti-aliasing) wait for the renderer's
  /// next natural reset instead of happening at once.
  void SetQualityLevel(int level, bool applyExpensiveChanges) {
    if (pinned_) return;
    level_ = level < 0 ? 0 : level >= kLevelCount ? kLevelCount - 1 : level;
    expensiveChangesApplied_ = applyExpensiveChanges;
  }
  bool expensiveChangesApplied() const { return expensiveChangesApplied_; }
  /// Sets the level for the rest of the run, whatever the game asks later: for measuring one
  /// level (the command line's --quality), where the device and the settings would change it.
  void Pin(int level) {
    SetQualityLevel(level, true);
    pinned_ = true;
  }

 private:
  int level_ = kLevelCount - 1;
  bool expensiveChangesApplied_ = true;
  bool pinned_ = false;
};

}  // namespace gb
