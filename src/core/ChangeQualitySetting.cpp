#include "core/ChangeQualitySetting.h"

#include "core/DeviceQuality.h"
#include "core/PlayerSettings.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace gb {

void ChangeQualitySetting::Start() {
  // The player's own choice in the settings, else what the device's memory suggests.
  std::optional<int> chosen = PlayerSettings::Load(engine().prefs()).quality;
  int level = chosen.value_or(QualitySettingLevel(engine().device().SystemMemoryMB()));
  engine().quality().SetQualityLevel(level, /*applyExpensiveChanges=*/false);
}

}  // namespace gb
