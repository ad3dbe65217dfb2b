// The device's quality class, worked out once per run from its memory, and the two tables that
// turn memory into a rendering quality level.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/FieldTraits.h"

namespace gb {

enum class DeviceQuality : int { Low = 0, Medium = 1, High = 2 };

template <>
struct EnumNames<DeviceQuality> {
  static constexpr std::array names{"Low", "Medium", "High"};
};

/// What the ads start-up decides from total memory in MB.
struct DeviceClass {
  DeviceQuality quality;
  int renderingLevel;
  bool adsDisabled;  ///< below 800 MB the run shows no ads at all
};

DeviceClass ClassifyDevice(int memoryMB);

/// The rendering level chosen by ChangeQualitySetting, with thresholds of its own.
int QualitySettingLevel(int memoryMB);

/// The level a run renders at: the player's choice in the settings when there is one, else the
/// device's level, except that a software rasteriser starts at the lowest (the higher levels'
/// shadows and per-pixel light cost it a playable frame rate).
int PlayLevel(std::optional<int> chosen, int deviceLevel, bool softwareRendering);

}  // namespace gb
