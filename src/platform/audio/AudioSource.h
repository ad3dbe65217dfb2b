// A sound attached to an object: one clip that plays, loops and stops (the engine loop, the
// menu music), plus overlapping one-shots (clicks, coins, voice cues). Clips are named as the
// files in data/audio/ without extension; with no audio backend provided it stays quiet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class AudioBackend;

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  /// The main clip's pitch: 1 as recorded, 2 an octave higher and twice as fast. The engine
  /// sound sets it from the engine's revolutions; it takes effect on what already plays.
  float pitch = 1;
  bool mute = false;
  /// Which of the player's volume settings besides the master one this source follows.
  AudioChannel channel = AudioChannel::Effects;
  bool loop = false;
  bool playOnAwake = true;
  /// Whether the main clip is playing (refreshed every frame and on Play and Stop).
  bool isPlaying = false;

  void Play();
  void Stop();
  /// Plays `oneShot` over whatever plays already, at this source's volume times `volumeScale`.
  void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
  void PlayOneShotByName(std::string oneShot) { PlayOneShot(oneShot); }
  /// Finds and reads a clip this source will play, so that playing it later reads no file and
  /// allocates nothing; the main clip is read as the source is enabled.
  void Preload(std::string_view oneShot) const;
  /// The backend's id of the main clip's voice, 0 when none plays.
  int64_t voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Update() override;

  static void Bind(ClassBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip);
    b.field("volume", &AudioSource::volume);
    b.field("pitch", &AudioSource::pitch);
    b.field("mute", &AudioSource::mute);
    b.field("channel", &AudioSource::channel);
    b.field("loop", &AudioSource::loop);
    b.field("playOnAwake", &AudioSource::playOnAwake);
    b.field("isPlaying", &AudioSource::isPlaying);
    b.op("Play", &AudioSource::Play);
    b.op("Stop", &AudioSource::Stop);
    b.op("PlayOneShot", &AudioSource::PlayOneShotByName);
  }

 private:
  AudioBackend* backend() const;
  void ApplyPitch(AudioBackend& audio);
  float heardVolume(float scale = 1) const {
    return mute ? 0.0f : volume * scale * AudioListener::ChannelVolume(channel);
  }

  int64_t voice_ = 0;
  struct OneShot {
    int64_t voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
  float appliedVolume_ = -1;  // what the backend last heard for the main voice
  float appliedPitch_ = 1;
};

}  // namespace gb
