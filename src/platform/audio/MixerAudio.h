// The audio backend of the window: SDL2_mixer, clips decoded once and kept, one mixer channel
// per voice. Open() returns null when no sound device opens, and the caller goes silent instead.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace gb {

class MixerAudio : public AudioBackend {
 public:
  /// Null (with a warning saying why) when the sound device cannot be opened.
  static std::unique_ptr<MixerAudio> Open(std::filesystem::path audioDir);
  ~MixerAudio() override;

  void Stop(int64_t voice) override;
  void SetVolume(int64_t voice, float volume) override;
  bool IsPlaying(int64_t voice) const override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;
  void Advance(double seconds) override { clock_ += seconds; }
  std::string_view kind() const override { return "mixer"; }

 protected:
  int64_t Start(const std::filesystem::path& file, float volume, bool loop) override;
  double Clock() const override { return clock_; }

 private:
  using AudioBackend::AudioBackend;
  int ChannelOf(int64_t voice) const;
  Mix_Chunk* Chunk(const std::filesystem::path& file);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file would not decode
  std::vector<int64_t> channelVoice_;                   // which voice holds each channel
  std::vector<float> channelVolume_;
  int64_t nextVoice_ = 1;
  double clock_ = 0;
  float masterVolume_ = 1;
  bool paused_ = false;
};

}  // namespace gb
