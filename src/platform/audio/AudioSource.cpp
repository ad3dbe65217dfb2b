/*
 * Turns the component's public fields into calls on the audio backend, which is looked up again in
 * each call, so a missing one just means silence. Play starts the main voice, and Update then
 * passes on later changes of volume, mute and pitch, comparing with the last applied values so
 * that an unchanged voice costs no call. One-shots live in their own list, each with its scale,
 * until the backend says they ended.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Engine.h"

namespace gb {

AudioBackend* AudioSource::backend() const { return engine().services().Find<AudioBackend>(); }

void AudioSource::Play() {
  AudioBackend* audio = backend();
  if (!audio) return;
  // Play restarts the clip, as a source has one main voice.
  if (voice_) audio->Stop(voice_);
  voice_ = clip.empty() ? 0 : audio->Play(clip, volume, loop, mute);
  appliedVolume_ = heardVolume();
  // A new voice starts at pitch 1, so ApplyPitch sends a call just when the field differs.
  appliedPitch_ = 1;
  ApplyPitch(*audio);
  // An id alone does not prove sound: the mixer also returns one when every channel was busy.
  isPlaying = voice_ && audio->IsPlaying(voice_);
}

void AudioSource::Stop() {
  AudioBackend* audio = backend();
  if (audio) {
    if (voice_) audio->Stop(voice_);
    for (const OneShot& shot : oneShots_) audio->Stop(shot.voice);
  }
  voice_ = 0;
  oneShots_.clear();
  isPlaying = false;
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
  AudioBackend* audio = backend();
  if (!audio || oneShot.empty()) return;
  if (int64_t voice = audio->Play(oneShot, volume * volumeScale, false, mute))
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::ApplyPitch(AudioBackend& audio) {
  if (voice_ && pitch != appliedPitch_) {
    audio.SetPitch(voice_, pitch);
    appliedPitch_ = pitch;
  }
}

void AudioSource::Preload(std::string_view oneShot) const {
  if (AudioBackend* audio = backend(); audio && !oneShot.empty()) audio->Resolve(oneShot);
}

void AudioSource::OnEnable() {
  Preload(clip);
  oneShots_.reserve(8);  // the few one-shots heard together, without a block for each
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  AudioBackend* audio = backend();
  if (!audio) return;
  // Volume and mute take effect on what already plays, as a slider is dragged.
  if (voice_ && heardVolume() != appliedVolume_) {
    audio->SetVolume(voice_, heardVolume());
    appliedVolume_ = heardVolume();
  }
  ApplyPitch(*audio);
  // Ended one-shots go first, so the loop below reaches live voices only.
  std::erase_if(oneShots_, [audio](const OneShot& s) { return !audio->IsPlaying(s.voice); });
  for (const OneShot& shot : oneShots_) audio->SetVolume(shot.voice, heardVolume(shot.scale));
  isPlaying = voice_ && audio->IsPlaying(voice_);
}

}  // namespace gb
