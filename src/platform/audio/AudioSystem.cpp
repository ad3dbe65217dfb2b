/*
 * Mirrors the listener's static state into the backend: unconditionally on construction, so both
 * start equal, then on change.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"

namespace gb {

AudioSystem::AudioSystem(Engine& engine, AudioBackend& backend)
    : engine_(engine), backend_(backend) {
  backend_.SetPaused(AudioListener::pause);
  backend_.SetMasterVolume(AudioListener::volume);
  paused_ = AudioListener::pause;
  volume_ = AudioListener::volume;
}

void AudioSystem::Render() {
  // Pause goes before Advance, so a pause set this frame already holds the silent backend's
  // voices.
  if (AudioListener::pause != paused_) backend_.SetPaused(paused_ = AudioListener::pause);
  if (AudioListener::volume != volume_) backend_.SetMasterVolume(volume_ = AudioListener::volume);
  backend_.Advance(engine_.time().unscaledDeltaTime());
}

}  // namespace gb
