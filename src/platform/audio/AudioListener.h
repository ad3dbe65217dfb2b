// The ears of the game. Its static pause holds every sound at once (the pause menu, a
// full-screen ad); its static volume scales them all (the master volume setting), and each
// channel's volume the sources of that channel (music, effects, voice settings).
#pragma once

#include <array>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"

namespace gb {

enum class AudioChannel { Effects, Music, Voice };

template <>
struct EnumNames<AudioChannel> {
  static constexpr std::array names{"Effects", "Music", "Voice"};
};

class AudioListener : public Component {
 public:
  static inline bool pause = false;
  static inline float volume = 1;
  static inline std::array<float, 3> channelVolume{1, 1, 1};  ///< by AudioChannel

  static float ChannelVolume(AudioChannel channel) {
    return channelVolume[static_cast<size_t>(channel)];
  }

  static void Bind(ClassBinder<AudioListener>& b) {
    b.staticField("pause", &AudioListener::pause);
    b.staticField("volume", &AudioListener::volume);
  }
};

}  // namespace gb
