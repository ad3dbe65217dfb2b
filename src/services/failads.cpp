#include "services/failads.h"

#include "services/AdsManager.h"

namespace gb {

void failads::Start() {
  if (!AdsManager::Instance) return;  // a scene opened without the splash has no ads
  AdsManager::Instance->ShowLargeBanner();
  AdsManager::Instance->Show_Floored_Simple_Video();
}

}  // namespace gb
