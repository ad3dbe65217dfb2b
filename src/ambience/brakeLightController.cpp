/*
 * Switches the first two flares together, passing over entries that are absent or unset.
 */
#include "ambience/brakeLightController.h"

#include "platform/engine/GameObject.h"

namespace gb {

void brakeLightController::SetBrakeLights(bool on) {
  for (size_t k = 0; k < 2 && k < BrakeLights.size(); ++k)
    if (BrakeLights[k]) BrakeLights[k]->SetActive(on);
}

}  // namespace gb
