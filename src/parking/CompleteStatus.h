// The marked parking bay: the first time the player's vehicle enters it, the bay lights up, the
// vehicle stops and gives up control, and the level completes 1.5 s later. It also ends offroad
// courses: the stored mode picks the controller, and the scene's own one stands in when the mode
// names a controller the scene does not have.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class ModeController;

class CompleteStatus : public Component {
 public:
  static constexpr int kConfettiMemoryMB = 800;

  Ref<MeshRenderer> ColorMesh;
  std::vector<Color> _Colors;
  Ref<GameObject> _arrow;
  /// The light over the bay (its object), off until the bay is reached.
  Ref<GameObject> _light;
  std::vector<Ref<GameObject>> ConfetiParticles;
  /// Set on arrival (runtime): the bay fires once.
  bool reached = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  Routine CompleteCall();
  Routine CompleteParticles();

  static void Bind(ClassBinder<CompleteStatus>& b) {
    b.field("ColorMesh", &CompleteStatus::ColorMesh);
    b.field("_Colors", &CompleteStatus::_Colors);
    b.field("_arrow", &CompleteStatus::_arrow);
    b.field("_light", &CompleteStatus::_light);
    b.field("ConfetiParticles", &CompleteStatus::ConfetiParticles);
    b.field("reached", &CompleteStatus::reached);
    b.op("CompleteCall", &CompleteStatus::CompleteCall);
    b.op("CompleteParticles", &CompleteStatus::CompleteParticles);
  }

 private:
  /// The controller of the stored mode when it is one a bay ends and the scene has it; else the
  /// scene's parking or offroad controller; null when the scene has neither.
  ModeController* NamedMode();
};

}  // namespace gb
