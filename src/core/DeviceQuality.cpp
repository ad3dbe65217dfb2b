/*
 * Turns memory in MB into quality through two tables whose limits differ: 1500 MB gives level 1 in
 * ClassifyDevice but 0 in QualitySettingLevel.
 */
#include "core/DeviceQuality.h"

namespace gb {

DeviceClass ClassifyDevice(int memoryMB) {
  // Limits here are exclusive: exactly 800 MB keeps ads on.
  if (memoryMB < 800) return {DeviceQuality::Low, 0, true};
  if (memoryMB < 1200) return {DeviceQuality::Low, 0, false};
  if (memoryMB < 2300) return {DeviceQuality::Medium, 1, false};
  return {DeviceQuality::High, 2, false};
}

int QualitySettingLevel(int memoryMB) {
  if (memoryMB <= 1500) return 0;
  if (memoryMB <= 2200) return 1;
  return 2;
}

int PlayLevel(std::optional<int> chosen, int deviceLevel, bool softwareRendering) {
  if (chosen) return *chosen;
  return softwareRendering ? 0 : deviceLevel;
}

}  // namespace gb
