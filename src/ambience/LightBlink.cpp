/*
 * Flips a light and flare between two states on a repeating call; isBlink set means the next step
 * is the bright one.
 */
#include "ambience/LightBlink.h"

namespace gb {

void LightBlink::Start() {
  // Saved before the first step, because the dim step overwrites the intensity.
  if (light) tempintensity = light->intensity;
  InvokeRepeating("BlinkLight", kPeriodSeconds, kPeriodSeconds);
}

void LightBlink::BlinkLight() {
  if (isBlink) {
    if (light) light->intensity = tempintensity;
    if (flare) flare->brightness = kBrightFlare;
    isBlink = false;
  } else {
    if (light) light->intensity = kDimIntensity;
    if (flare) flare->brightness = kDimFlare;
    isBlink = true;
  }
}

}  // namespace gb
