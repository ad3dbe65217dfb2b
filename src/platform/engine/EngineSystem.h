// A part of the platform that the frame loop drives besides the components: the physics world,
// the renderer, the audio mixer. The engine calls each system at its place in the frame order.
#pragma once

namespace gb {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// A new scene has taken over (its objects are awake, none has started yet).
  virtual void OnSceneLoaded(Scene&) {}
  /// After the components' FixedUpdate: step the world and deliver contact events.
  virtual void FixedStep(double /*dt*/) {}
  /// The immediate-mode GUI pass, after the components' OnGUI.
  virtual void Gui() {}
  virtual void Render() {}
};

}  // namespace gb
