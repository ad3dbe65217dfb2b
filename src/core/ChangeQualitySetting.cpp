#include "core/ChangeQualitySetting.h"

#include "core/DeviceQuality.h"
#include "core/PlayerSettings.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace gb {

void ChangeQualitySetting::Start() {
  // The player's own choice in the settings, else what the device suggests.
  int level = PlayLevel(PlayerSettings::Load(engine().prefs()).quality,
                        QualitySettingLevel(engine().device().SystemMemoryMB()),
                        engine().device().SoftwareRendering());
  engine().quality().SetQualityLevel(level, /*applyExpensiveChanges=*/false);
}

}  // namespace gb
