#include "services/AdsManager.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace gb {

void AdsManager::Start() {
  bool firstOfRun = !Instance;
  isVideoAdsDisabled = false;
  ApplyDeviceClass(firstOfRun);
  if (firstOfRun) {
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
  } else {
    // The start-up still runs to its end on the copy; the copy goes at the end of the frame.
    engine().Destroy(gameObject());
  }
  AllPluginsInitialized = false;
}

void AdsManager::ApplyDeviceClass(bool firstOfRun) {
  DeviceClass device = ClassifyDevice(engine().device().SystemMemoryMB());
  if (firstOfRun) {
    Quality = device.quality;
    if (device.adsDisabled) isAdsDisabled = true;
  }
  engine().quality().SetQualityLevel(device.renderingLevel, /*applyExpensiveChanges=*/false);
  engine().device().SetNeverSleep(true);
}

}  // namespace gb
