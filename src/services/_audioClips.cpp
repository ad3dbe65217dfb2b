/*
 * Keeps two stored switches in step with their sources and button pairs, and plays the scene's
 * clips by number while counting the requests. Awake prepares source, clips and counts, then shows
 * both switches as stored. After that a controller call stores the new state and shows it straight
 * from the value, without reading the store back.
 */
#include "services/_audioClips.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AudioSwitch.h"

namespace gb {

void _audioClips::Awake() {
  Instance = this;
  if (!_Source) _Source = gameObject().GetComponent<AudioSource>();
  PreloadClips(_Source, _Clips);
  // Each number of the list counts from 0 here, so that a play adds no entry.
  for (int n = 0; n < static_cast<int>(_Clips.size()); ++n) playCounts.try_emplace(n, 0);
  SoundStatus();
  MusicStatus();
}

void _audioClips::SoundStatus() {
  ShowSwitch(IsSwitchOn(engine().prefs(), keys::Sound), AS_Sound, SoundOn, SoundOff);
}

void _audioClips::MusicStatus() {
  ShowSwitch(IsSwitchOn(engine().prefs(), keys::Music), AS_Music, MusicOn, MusicOff);
}

void _audioClips::SoundController(bool _isOn) {
  bool on = !_isOn;
  engine().prefs().SetInt(keys::Sound, on ? 1 : 0);
  ShowSwitch(on, AS_Sound, SoundOn, SoundOff);
  log::info(on ? "Sound_ On" : "Sound_ Off");
}

void _audioClips::MusicController(bool _isOn) {
  // Inverted as in SoundController: true is the state being left, so it stores 0 and mutes
  // AS_Music.
  bool on = !_isOn;
  engine().prefs().SetInt(keys::Music, on ? 1 : 0);
  ShowSwitch(on, AS_Music, MusicOn, MusicOff);
  log::info(on ? "Music_ On" : "Music_ Off");
}

void _audioClips::PlayAudioClip(int clip_Number) {
  // Counted before PlayNumbered checks the range, so a number outside the list, or a play without
  // a source, still adds to the count.
  ++playCounts[clip_Number];
  PlayNumbered(_Source, _Clips, clip_Number, "_audioClips");
}

}  // namespace gb
