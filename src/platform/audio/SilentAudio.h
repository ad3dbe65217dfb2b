// The headless audio backend, also the fallback when no sound device opens: nothing is heard,
// but voices start, hold under the listener's pause and end after their clip's length, so the
// game sees the same isPlaying answers as with a mixer, and the play log fills the same way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace gb {

class SilentAudio : public AudioBackend {
 public:
  using AudioBackend::AudioBackend;

  void Stop(int64_t voice) override;
  void SetVolume(int64_t voice, float volume) override;
  void SetPitch(int64_t voice, float pitch) override;
  bool IsPlaying(int64_t voice) const override { return Voiced(voice) != nullptr; }
  void SetPaused(bool paused) override { paused_ = paused; }
  bool paused() const { return paused_; }
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  float masterVolume() const { return masterVolume_; }
  void Advance(double seconds) override;
  std::string_view kind() const override { return "silent"; }
  /// The current volume of a playing voice, for tests; -1 when it is not playing.
  float VoiceVolume(int64_t voice) const;
  /// The pitch a playing voice was last given, for tests; -1 when it is not playing.
  float VoicePitch(int64_t voice) const;

 protected:
  int64_t Start(const std::filesystem::path& file, float volume, bool loop) override;
  void Prepare(const std::filesystem::path& file) override;
  double Clock() const override { return clock_; }

 private:
  struct Voice {
    int64_t id = 0;
    double remaining = 0;  // seconds left to play; a looping voice never runs out
    bool loop = false;
    float volume = 1;
    float pitch = 1;
  };
  const Voice* Voiced(int64_t voice) const;
  Voice* Voiced(int64_t voice) {
    return const_cast<Voice*>(static_cast<const SilentAudio*>(this)->Voiced(voice));
  }

  // The few voices playing, in a list that keeps its room: a play adds no block.
  std::vector<Voice> voices_;
  std::map<std::string, double, std::less<>> lengths_;  // by file
  int64_t nextVoice_ = 1;
  double clock_ = 0;
  float masterVolume_ = 1;
  bool paused_ = false;
};

}  // namespace gb
