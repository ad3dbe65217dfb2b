// The ears of the game. Its static pause holds every sound at once (the pause menu, a
// full-screen ad); its static volume scales them all (the settings slider).
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class AudioListener : public Component {
 public:
  static inline bool pause = false;
  static inline float volume = 1;

  static void Bind(ClassBinder<AudioListener>& b) {
    b.staticField("pause", &AudioListener::pause);
    b.staticField("volume", &AudioListener::volume);
  }
};

}  // namespace gb
