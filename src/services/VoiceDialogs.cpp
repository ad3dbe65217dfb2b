#include "services/VoiceDialogs.h"

#include "services/AudioSwitch.h"

namespace gb {

void VoiceDialogs::Awake() {
  Instance = this;
  if (!_Source) _Source = gameObject().GetComponent<AudioSource>();
  PreloadClips(_Source, _Clips);
  // Each number of the list counts from 0 here, so that a play adds no entry.
  for (int n = 0; n < static_cast<int>(_Clips.size()); ++n) playCounts.try_emplace(n, 0);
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
