// One of the parking level's two vehicle unlock bars: over ten levels each completion fills a
// tenth and counts the percentage up, and the completion that fills it wins its vehicle. The
// counters are the controller's static ones (they last the run); the bar is made for each use.
#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gb {

class PlayerPrefs;

class UnlockBar {
 public:
  struct Parts {
    Ref<Image> fill;
    Ref<Text> percentage;
    Ref<Image> background;
  };

  /// `fraction` and `percent` are the bar's counters; levels firstLevel..firstLevel+9 fill it;
  /// filling it stores `wonKey` and unlocks vehicle `vehicle`.
  UnlockBar(float& fraction, float& percent, Parts parts, int firstLevel, std::string_view wonKey,
            int vehicle)
      : fraction_(fraction),
        percent_(percent),
        parts_(parts),
        firstLevel_(firstLevel),
        wonKey_(wonKey),
        vehicle_(vehicle) {}

  /// At level start: the bar shows while its vehicle is not won and `forThisLevel` holds; a bar
  /// that shows starts empty, with its counters at this level's step.
  void Prepare(const PlayerPrefs& prefs, bool forThisLevel, int level);
  /// The counters at `level`'s step: a tenth and ten per cent per level before it.
  void SetStart(int level);
  /// A completion: a tenth more, shown at once in the fill.
  void Advance();
  /// One step of the percentage count; true while it has further to count. The step that ends a
  /// full bar shows `congrats`, hides the bar and stores the won vehicle.
  bool CountStep(PlayerPrefs& prefs, GameObject* congrats);
  void SetVisible(bool visible);

 private:
  float& fraction_;
  float& percent_;
  Parts parts_;
  int firstLevel_;
  std::string_view wonKey_;
  int vehicle_;
};

}  // namespace gb
