#include "services/RateUsHandler.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace gb {
namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void RateUsHandler::SetStars(int lastLit) {
  for (int i = 0; i < static_cast<int>(StarsArray.size()); ++i)
    SetActive(StarsArray[i], i <= lastLit);
}

void RateUsHandler::ClickedStarIndex(int index) {
  SetStars(-1);
  if (index >= kFirstStoreStar) {
    RateUSDone();
    SetActive(BackButton, false);
    SetActive(RateUsButton, true);
  } else {
    SetActive(BackButton, true);
    SetActive(RateUsButton, false);
  }
  // Lit up to the chosen star, so the panel shows the choice if it is opened again.
  SetStars(index);
}

void RateUsHandler::RateUSDone() {
  engine().device().OpenURL(storePageAddress + engine().device().PackageIdentifier());
  gameObject().SetActive(false);
  SetStars(-1);
}

void RateUsHandler::Close() {
  gameObject().SetActive(false);
  SetStars(-1);
}

}  // namespace gb
