/*
 * Carries one bar through a level: Prepare sets the counters at the start, Advance adds the tenth
 * on completion, and CountStep is then called until it returns false. The counters are references,
 * so changes outlive the bar object.
 */
#include "parking/UnlockBar.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/engine/FloatText.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {
// The start fractions are the single-precision constants, not sums of 0.1: 0.9f + 0.1f is
// exactly 1.0f, which is how the tenth level of a bar fills it.
constexpr float kStartFractions[10] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
}  // namespace

void UnlockBar::Prepare(const PlayerPrefs& prefs, bool forThisLevel, int level) {
  bool shown = prefs.GetInt(wonKey_) == 0 && forThisLevel;
  // Hides the bar as well as showing it; a hidden bar leaves its counters untouched.
  SetVisible(shown);
  if (!shown) return;
  if (parts_.fill) parts_.fill->fillAmount = 0;
  SetStart(level);
}

void UnlockBar::SetStart(int level) {
  int step = level - firstLevel_;
  // A level outside the bar's ten leaves both counters as they were.
  if (step < 0 || step > 9) return;
  // The fourth level of a bar gives step 3: 0.3 and 30 per cent.
  fraction_ = kStartFractions[step];
  percent_ = static_cast<float>(step * 10);
}

void UnlockBar::Advance() {
  fraction_ = fraction_ + 0.1f;
  // Adds the whole fraction, not a tenth, which fits a fill that Prepare has emptied: 0 + 0.4.
  if (parts_.fill)
    parts_.fill->fillAmount = std::clamp(parts_.fill->fillAmount + fraction_, 0.0f, 1.0f);
}

bool UnlockBar::CountStep(PlayerPrefs& prefs, GameObject* congrats) {
  percent_ = percent_ + 1;
  if (parts_.percentage) parts_.percentage->text = FloatText(percent_) + "%";
  // Counting from 30, steps 31 to 39 return true and 40 returns false.
  if (static_cast<int>(percent_) % 10 != 0) return true;
  // Needs Advance to have run first; the exact comparison relies on the constants above.
  if (fraction_ == 1.0f) {
    if (congrats) congrats->SetActive(true);
    SetVisible(false);
    prefs.SetInt(wonKey_, 1);
    prefs.SetString(keys::VarnoIsUnlock(vehicle_), keys::kUnlocked);
  }
  return false;
}

void UnlockBar::SetVisible(bool visible) {
  for (Component* c : {static_cast<Component*>(parts_.fill.get()),
                       static_cast<Component*>(parts_.percentage.get()),
                       static_cast<Component*>(parts_.background.get())})
    if (c) c->gameObject().SetActive(visible);
}

}  // namespace gb
