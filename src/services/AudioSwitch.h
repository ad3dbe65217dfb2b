// What the two audio components share: reading a stored on/off switch, showing it on a source
// and its pair of buttons, and playing entry N of a scene's clip list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace gb {

class PlayerPrefs;

/// A switch is on when its key is absent or holds exactly 1; any other stored value is off.
bool IsSwitchOn(const PlayerPrefs& prefs, std::string_view key);
/// Mutes the source when off and shows the button of the current state.
void ShowSwitch(bool on, const Ref<AudioSource>& source, const Ref<GameObject>& onButton,
                const Ref<GameObject>& offButton);
/// Reads every clip of the list ahead, as its scene loads (see AudioSource::Preload).
void PreloadClips(const Ref<AudioSource>& source, const std::vector<std::string>& clips);
/// Plays clips[number] once over whatever plays; a number outside the list is logged.
void PlayNumbered(const Ref<AudioSource>& source, const std::vector<std::string>& clips, int number,
                  std::string_view owner);

}  // namespace gb
