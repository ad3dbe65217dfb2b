/*
 * Shows and hides the hint panels through bound operations that all end in Hint, which picks a
 * panel by its slot in tutorials1 and reorders the controls. Once the stored key exists, Hint does
 * nothing. CameraReset stands apart: it puts the mirror buttons and views back whether or not the
 * hints are over.
 */
#include "parking/Tutorial.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

void Tutorial::Bind(ClassBinder<Tutorial>& b) {
  b.field("tutorials1", &Tutorial::tutorials1);
  b.field("mirrorBtn", &Tutorial::mirrorBtn);
  b.field("mirror", &Tutorial::mirror);
  b.field("control", &Tutorial::control);
  b.field("rightMirrorBtn", &Tutorial::rightMirrorBtn);
  b.field("leftMirrorBtn", &Tutorial::leftMirrorBtn);
  b.field("topMirrorBtn", &Tutorial::topMirrorBtn);
  b.field("rightMirror", &Tutorial::rightMirror);
  b.field("leftMirror", &Tutorial::leftMirror);
  b.field("topMirror", &Tutorial::topMirror);
  b.field("CurrentLevel", &Tutorial::CurrentLevel);
  b.op("RightMirrorSetActive", &Tutorial::RightMirrorSetActive);
  b.op("LeftMirrorSetActive", &Tutorial::LeftMirrorSetActive);
  b.op("TopMirrorSetActive", &Tutorial::TopMirrorSetActive);
  b.op("R_MirrorSetActive", &Tutorial::R_MirrorSetActive);
  b.op("L_MirrorSetActive", &Tutorial::L_MirrorSetActive);
  b.op("T_MirrorSetActive", &Tutorial::T_MirrorSetActive);
  b.op("ChangeControlSetActive", &Tutorial::ChangeControlSetActive);
  b.op("CameraReset", &Tutorial::CameraReset);
}

void Tutorial::Start() { CurrentLevel = engine().prefs().GetInt(keys::Mode1Level); }

// The key's presence decides, whatever value is stored under it.
bool Tutorial::HintsOver() const { return engine().prefs().HasKey(keys::Tutorial1); }

void Tutorial::Hint(size_t slot, bool active, const Ref<GameObject>& first,
                    const Ref<GameObject>& second) {
  if (HintsOver()) return;
  // A short list or an empty slot skips the panel, but the controls below are still brought
  // forward.
  if (slot < tutorials1.size() && tutorials1[slot]) tutorials1[slot]->SetActive(active);
  if (first) first->transform().SetAsLastSibling();
  // Moved after `first`, so it ends up as the very last sibling.
  if (second) second->transform().SetAsLastSibling();
}

void Tutorial::ChangeControlSetActive(bool active) {
  // Indexed here, ahead of the bounds check in Hint, so it needs its own; slot 7 takes a list of
  // at least eight.
  Ref<GameObject> hint = tutorials1.size() > 7 ? tutorials1[7] : Ref<GameObject>{};
  Hint(7, active, hint, control);
}

void Tutorial::CameraReset() {
  for (auto* button : {&rightMirrorBtn, &leftMirrorBtn, &topMirrorBtn})
    if (*button) (*button)->SetActive(true);
  for (auto* view : {&topMirror, &rightMirror, &leftMirror})
    if (*view) (*view)->SetActive(false);
}

}  // namespace gb
