/*
 * Maps a stored number to an on/off state, shows that state on a source and two buttons, and
 * preloads or plays clips from a list. Nothing is kept between calls, and an unset source or
 * button is skipped.
 */
#include "services/AudioSwitch.h"

#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

bool IsSwitchOn(const PlayerPrefs& prefs, std::string_view key) {
  return prefs.GetInt(key, 1) == 1;
}

void ShowSwitch(bool on, const Ref<AudioSource>& source, const Ref<GameObject>& onButton,
                const Ref<GameObject>& offButton) {
  if (source) source->mute = !on;
  if (onButton) onButton->SetActive(on);
  if (offButton) offButton->SetActive(!on);
}

void PreloadClips(const Ref<AudioSource>& source, const std::vector<std::string>& clips) {
  if (source)
    for (const std::string& clip : clips) source->Preload(clip);
}

void PlayNumbered(const Ref<AudioSource>& source, const std::vector<std::string>& clips, int number,
                  std::string_view owner) {
  // Checked before the source, so a wrong number is logged even where no source is set. With 3
  // clips, 0 to 2 pass and 3 is logged; a negative number must stop here, since the cast to size_t
  // would make it huge.
  if (number < 0 || number >= static_cast<int>(clips.size())) {
    // Each scene's list must hold every number the scene plays: a gap is a scene-data fault.
    log::error(std::string(owner) + ": no clip number " + std::to_string(number) +
               " in this scene's _Clips (" + std::to_string(clips.size()) + " entries)");
    return;
  }
  if (source) source->PlayOneShot(clips[static_cast<size_t>(number)]);
}

}  // namespace gb
