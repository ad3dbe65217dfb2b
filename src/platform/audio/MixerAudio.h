// The audio backend of the window: SDL2_mixer, clips decoded once and kept, one mixer channel
// per voice. Open() returns null when no sound device opens, and the caller goes silent instead.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PitchResampler.h"

struct Mix_Chunk;

namespace gb {

class MixerAudio : public AudioBackend {
 public:
  /// Null (with a warning saying why) when the sound device cannot be opened.
  static std::unique_ptr<MixerAudio> Open(std::filesystem::path audioDir);
  ~MixerAudio() override;

  void Stop(int64_t voice) override;
  void SetVolume(int64_t voice, float volume) override;
  void SetPitch(int64_t voice, float pitch) override;
  bool IsPlaying(int64_t voice) const override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;
  void Advance(double seconds) override { clock_ += seconds; }
  std::string_view kind() const override { return "mixer"; }

 protected:
  int64_t Start(const std::filesystem::path& file, float volume, bool loop) override;
  void Prepare(const std::filesystem::path& file) override { Chunk(file); }
  double Clock() const override { return clock_; }

 private:
  using AudioBackend::AudioBackend;
  int ChannelOf(int64_t voice) const;
  /// Each voice is read through its channel's resampler, an effect of that channel; the audio
  /// thread reads the pitch while the game sets it.
  struct ChannelPitch {
    std::optional<PitchResampler> resampler;
    std::atomic<float> pitch{1};
  };
  static void PitchEffect(int channel, void* stream, int bytes, void* pitch);
  Mix_Chunk* Chunk(const std::filesystem::path& file);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file would not decode
  std::vector<int64_t> channelVoice_;                   // which voice holds each channel
  std::vector<float> channelVolume_;
  std::vector<std::unique_ptr<ChannelPitch>> channelPitch_;
  int deviceChannels_ = 2;
  bool canPitch_ = false;  // the device takes 16-bit samples, the only kind the effect reads
  int64_t nextVoice_ = 1;
  double clock_ = 0;
  float masterVolume_ = 1;
  bool paused_ = false;
};

}  // namespace gb
