// The gameplay scenes' voice cues and one-shot sounds by number, the race music and the
// background ambience.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class VoiceDialogs : public Component {
 public:
  /// The cue of every judged gear change.
  static constexpr int kGearChangeCue = 4;
  /// The most recently created one: each scene's copy takes over when its scene loads.
  static inline Ref<VoiceDialogs> Instance;
  /// How often each numbered cue was played this run (what scripts check).
  static inline std::map<int, int> playCounts;

  Ref<AudioSource> _Source;
  Ref<AudioSource> _MusicSource;
  std::vector<std::string> _Clips;
  Ref<AudioSource> _BGSound;

  void Awake() override;

  void PlayVoiceDialog(int clip_Number);
  void PlayGearChange() { PlayVoiceDialog(kGearChangeCue); }
  void PlayMusic();
  void StopMusic();

  static void Bind(ClassBinder<VoiceDialogs>& b) {
    b.field("_Source", &VoiceDialogs::_Source);
    b.field("_MusicSource", &VoiceDialogs::_MusicSource);
    b.field("_Clips", &VoiceDialogs::_Clips);
    b.field("_BGSound", &VoiceDialogs::_BGSound);
    b.op("PlayVoiceDialog", &VoiceDialogs::PlayVoiceDialog);
    b.op("PlayGearChange", &VoiceDialogs::PlayGearChange);
    b.op("PlayMusic", &VoiceDialogs::PlayMusic);
    b.op("StopMusic", &VoiceDialogs::StopMusic);
  }
};

}  // namespace gb
