/*
 * Maps revolutions linearly to a pitch and leaves it in the neighbouring AudioSource, whose own
 * Update hands it to the backend.
 */
#include "platform/audio/EngineSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace gb {

float EngineSound::PitchFor(float rpm, float idleRpm, float redlineRpm) const {
  if (redlineRpm <= idleRpm) return idlePitch;
  float t = std::clamp((rpm - idleRpm) / (redlineRpm - idleRpm), 0.0f, 1.0f);
  return idlePitch + t * (redlinePitch - idlePitch);
}

void EngineSound::Update() {
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  AudioSource* source = gameObject().GetComponent<AudioSource>();
  if (!car || !source) return;
  pitch = PitchFor(car->engineRPM, car->minEngineRPM, car->maxEngineRPM);
  source->pitch = pitch;
}

}  // namespace gb
