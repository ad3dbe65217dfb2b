#include "platform/audio/SilentAudio.h"

#include <vector>

#include "platform/engine/Log.h"

namespace gb {

int64_t SilentAudio::Start(const std::filesystem::path& file, float volume, bool loop) {
  auto [it, fresh] = lengths_.try_emplace(file.string(), 0.0);
  if (fresh) {
    it->second = WavSeconds(file);
    // Only WAV lengths are read here; another kind plays for no time, as if it were empty.
    if (it->second <= 0 && file.extension() == ".wav")
      log::error("sound clip " + file.string() +
                 " cannot be read as a PCM WAV file; it stays silent");
  }
  if (it->second <= 0 && file.extension() == ".wav") return 0;
  int64_t id = nextVoice_++;
  voices_[id] = {it->second, loop, volume};
  return id;
}

void SilentAudio::SetVolume(int64_t voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudio::VoiceVolume(int64_t voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void SilentAudio::SetPitch(int64_t voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

float SilentAudio::VoicePitch(int64_t voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.pitch;
}

void SilentAudio::Advance(double seconds) {
  clock_ += seconds;
  if (paused_) return;  // held voices keep what they have left
  std::vector<int64_t> ended;
  for (auto& [id, voice] : voices_) {
    if (voice.loop) continue;
    voice.remaining -= seconds;
    if (voice.remaining <= 0) ended.push_back(id);
  }
  for (int64_t id : ended) voices_.erase(id);
}

}  // namespace gb
