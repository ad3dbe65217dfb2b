#include "core/ChangeQualitySetting.h"

#include "core/DeviceQuality.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace gb {

void ChangeQualitySetting::Start() {
  int level = QualitySettingLevel(engine().device().SystemMemoryMB());
  engine().quality().SetQualityLevel(level, /*applyExpensiveChanges=*/false);
}

}  // namespace gb
