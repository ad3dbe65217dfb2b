/*
 * Holds the one shared settings object, created on first use.
 */
#include "platform/vehicle/VehicleSettings.h"

namespace gb {

VehicleSettings& VehicleSettings::Instance() {
  static VehicleSettings settings;
  return settings;
}

}  // namespace gb
