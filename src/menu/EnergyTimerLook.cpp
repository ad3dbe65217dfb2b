#include "menu/EnergyTimerLook.h"

#include "menu/EnergyManager.h"
#include "platform/ui/Text.h"

namespace gb {

void EnergyTimerLook::LateUpdate() {
  Text* label = gameObject().GetComponent<Text>();
  if (!label) return;
  // The meter writes its full text exactly when the count stands at its maximum, so the label's
  // own text tells, whichever order the components ran in this frame.
  bool full = label->text == EnergyManager::kFullText;
  label->setEnabled(!full);
  if (fullTag && fullTag->activeSelf() != full) fullTag->SetActive(full);
}

}  // namespace gb
