// The small "Progress cannot be saved" notice that the window draws over every scene while the
// progress store cannot write its file (a full disk, a lock held by another program, ...). It
// takes no input and goes away by itself once the store saves again.
#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class PlayerPrefs;

class SavingNotice : public EngineSystem {
 public:
  static constexpr const char* kText = "Progress cannot be saved";
  static constexpr Color kFill{0.10f, 0.10f, 0.12f, 0.78f};
  static constexpr Color kMark{0.98f, 0.70f, 0.16f, 1};

  explicit SavingNotice(const PlayerPrefs& prefs) : prefs_(prefs) {}

  /// Draws the notice into the UI frame the window has begun, in front of everything else.
  void Gui() override;

  /// Whether the last UI frame showed the notice, and where.
  bool shown() const { return shown_; }
  const Rect& area() const { return area_; }

 private:
  const PlayerPrefs& prefs_;
  bool shown_ = false;
  Rect area_;
};

}  // namespace gb
