#include "services/VoiceDialogs.h"

#include "services/AudioSwitch.h"

namespace gb {

void VoiceDialogs::Awake() {
  Instance = this;
  if (!_Source) _Source = gameObject().GetComponent<AudioSource>();
  // A level's completion turns the ambience down; every new scene starts it at full volume.
  if (_BGSound) _BGSound->volume = 1;
}

void VoiceDialogs::PlayVoiceDialog(int clip_Number) {
  ++playCounts[clip_Number];
  PlayNumbered(_Source, _Clips, clip_Number, "VoiceDialogs");
}

void VoiceDialogs::PlayMusic() {
  if (_MusicSource) _MusicSource->Play();
}

void VoiceDialogs::StopMusic() {
  if (_MusicSource) _MusicSource->Stop();
}

}  // namespace gb
