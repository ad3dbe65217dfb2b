#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace gb {
namespace {

// Enough for the engine loop, a voice cue and a burst of overlapping coin and click one-shots.
constexpr int kChannels = 24;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::filesystem::path audioDir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("no sound: the audio system did not start (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The audio system stays up until SDL_Quit: shutting it down here waits for SDL's device
    // watcher thread to wake from its tenth-of-a-second sleep, and that wait would fall on
    // the start-up before the first frame.
    log::warning(std::string("no sound: no audio device opened (") + Mix_GetError() + ")");
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<MixerAudio> audio(new MixerAudio(std::move(audioDir)));
  audio->channelVoice_.assign(kChannels, 0);
  audio->channelVolume_.assign(kChannels, 1.0f);
  for (int c = 0; c < kChannels; ++c)
    audio->channelPitch_.push_back(std::make_unique<ChannelPitch>());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  audio->deviceChannels_ = channels;
  audio->canPitch_ = format == AUDIO_S16SYS && channels > 0;
  if (!audio->canPitch_)
    log::warning("the sound device does not take 16-bit samples: the engine sound keeps one pitch");
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::filesystem::path& file) {
  if (auto known = chunks_.find(file.native()); known != chunks_.end()) return known->second;
  auto [it, fresh] = chunks_.try_emplace(file.string(), nullptr);
  if (fresh) {
    it->second = Mix_LoadWAV(file.string().c_str());
    if (!it->second)
      log::error("sound clip " + file.string() + " cannot be decoded (" + Mix_GetError() +
                 "); it stays silent");
  }
  return it->second;
}

int64_t MixerAudio::Start(const std::filesystem::path& file, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(file);
  if (!chunk) return 0;
  int64_t id = nextVoice_++;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return id;  // every channel busy: this one is dropped
  if (canPitch_) {
    // Set up before the effect is registered: until then the audio thread does not read it.
    // The mixer drops a channel's effects when its chunk ends, so each play registers anew.
    ChannelPitch& pitch = *channelPitch_[static_cast<size_t>(channel)];
    pitch.pitch = 1;
    pitch.resampler.emplace(
        std::span(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / sizeof(int16_t)),
        deviceChannels_, loop);
    Mix_RegisterEffect(channel, &MixerAudio::PitchEffect, nullptr, &pitch);
  }
  channelVoice_[static_cast<size_t>(channel)] = id;
  channelVolume_[static_cast<size_t>(channel)] = volume;
  Mix_Volume(channel, MixVolume(volume * masterVolume_));
  if (paused_) Mix_Pause(channel);
  return id;
}

int MixerAudio::ChannelOf(int64_t voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudio::Stop(int64_t voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
  }
}

void MixerAudio::SetVolume(int64_t voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    channelVolume_[static_cast<size_t>(channel)] = volume;
    Mix_Volume(channel, MixVolume(volume * masterVolume_));
  }
}

void MixerAudio::SetPitch(int64_t voice, float pitch) {
  if (int channel = ChannelOf(voice); channel >= 0)
    channelPitch_[static_cast<size_t>(channel)]->pitch = pitch;
}

void MixerAudio::PitchEffect(int /*channel*/, void* stream, int bytes, void* state) {
  // On the audio thread: the stream holds the chunk at the mixer's own position, which a pitch
  // other than 1 leaves behind, so it is written over from the resampler's position.
  auto& pitch = *static_cast<ChannelPitch*>(state);
  if (!pitch.resampler) return;
  pitch.resampler->Fill(
      std::span(static_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)),
      pitch.pitch.load(std::memory_order_relaxed));
}

bool MixerAudio::IsPlaying(int64_t voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerAudio::SetMasterVolume(float volume) {
  masterVolume_ = volume;
  for (int c = 0; c < kChannels; ++c)
    Mix_Volume(c, MixVolume(channelVolume_[static_cast<size_t>(c)] * masterVolume_));
}

}  // namespace gb
