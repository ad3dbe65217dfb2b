// Hands the listener's pause and volume to the audio backend once a frame and moves the
// backend's clock on by real time, so held voices stay held while the game is paused.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/engine/EngineSystem.h"

namespace gb {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, AudioBackend& backend);
  void Render() override;

 private:
  Engine& engine_;
  AudioBackend& backend_;
  bool paused_ = false;
  float volume_ = 1;
};

}  // namespace gb
