// The player's sound and music switches, kept in the store and shown by two pairs of on/off
// buttons, and the numbered menu sounds of the scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class _audioClips : public Component {
 public:
  /// The most recently created one: each scene's copy takes over when its scene loads.
  static inline Ref<_audioClips> Instance;
  /// How often each numbered sound was played this run (what scripts check).
  static inline std::map<int, int> playCounts;

  Ref<AudioSource> _Source;
  std::vector<std::string> _Clips;
  Ref<GameObject> SoundOn;
  Ref<GameObject> SoundOff;
  Ref<AudioSource> AS_Sound;
  Ref<GameObject> MusicOn;
  Ref<GameObject> MusicOff;
  Ref<AudioSource> AS_Music;

  void Awake() override;

  void SoundStatus();
  void MusicStatus();
  /// true switches sound effects off, false switches them on (the on button says "switch off").
  void SoundController(bool _isOn);
  void MusicController(bool _isOn);
  void PlayAudioClip(int clip_Number);

  static void Bind(ClassBinder<_audioClips>& b) {
    b.field("_Source", &_audioClips::_Source);
    b.field("_Clips", &_audioClips::_Clips);
    b.field("SoundOn", &_audioClips::SoundOn);
    b.field("SoundOff", &_audioClips::SoundOff);
    b.field("AS_Sound", &_audioClips::AS_Sound);
    b.field("MusicOn", &_audioClips::MusicOn);
    b.field("MusicOff", &_audioClips::MusicOff);
    b.field("AS_Music", &_audioClips::AS_Music);
    b.op("SoundStatus", &_audioClips::SoundStatus);
    b.op("MusicStatus", &_audioClips::MusicStatus);
    b.op("SoundController", &_audioClips::SoundController);
    b.op("MusicController", &_audioClips::MusicController);
    b.op("PlayAudioClip", &_audioClips::PlayAudioClip);
  }
};

}  // namespace gb
