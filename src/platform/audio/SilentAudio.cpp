/*
 * Simulates playback by counting down each voice's clip length. Prepare measures a file once and
 * caches the result, Start turns that length into a voice, and Advance uses it up and removes
 * finished voices, so a voice counts as playing for as long as it is in the list.
 */
#include "platform/audio/SilentAudio.h"

#include "platform/engine/Log.h"

namespace gb {

void SilentAudio::Prepare(const std::filesystem::path& file) {
  auto [it, fresh] = lengths_.try_emplace(file.string(), 0.0);
  // A failed file keeps its entry too, so its error is logged once.
  if (!fresh) return;
  it->second = WavSeconds(file);
  // Only WAV lengths are read here; another kind plays for no time, as if it were empty.
  if (it->second <= 0 && file.extension() == ".wav")
    log::error("sound clip " + file.string() +
               " cannot be read as a PCM WAV file; it stays silent");
}

int64_t SilentAudio::Start(const std::filesystem::path& file, float volume, bool loop) {
  auto it = lengths_.find(file.native());
  if (it == lengths_.end()) {
    Prepare(file);
    it = lengths_.find(file.native());
  }
  // An unreadable WAV gets no voice, while another kind gets an id that lasts until the next
  // unpaused Advance, or until Stop if it loops.
  if (it->second <= 0 && file.extension() == ".wav") return 0;
  int64_t id = nextVoice_++;
  if (voices_.capacity() == 0) voices_.reserve(32);
  voices_.push_back({id, it->second, loop, volume});
  return id;
}

const SilentAudio::Voice* SilentAudio::Voiced(int64_t voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void SilentAudio::Stop(int64_t voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudio::SetVolume(int64_t voice, float volume) {
  if (Voice* v = Voiced(voice)) v->volume = volume;
}

float SilentAudio::VoiceVolume(int64_t voice) const {
  const Voice* v = Voiced(voice);
  return v ? v->volume : -1.0f;
}

void SilentAudio::SetPitch(int64_t voice, float pitch) {
  if (Voice* v = Voiced(voice)) v->pitch = pitch;
}

float SilentAudio::VoicePitch(int64_t voice) const {
  const Voice* v = Voiced(voice);
  return v ? v->pitch : -1.0f;
}

void SilentAudio::Advance(double seconds) {
  // The clock runs on even while paused; just the countdown is held.
  clock_ += seconds;
  if (paused_) return;  // held voices keep what they have left
  for (Voice& v : voices_)
    if (!v.loop) v.remaining -= seconds;
  // A 0.5 s voice advanced by 0.2 s at a time is removed on the third call.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

}  // namespace gb
