// An on-screen pedal or steering button. Pressing it (a touch, or code setting isPressing) makes
// its input rise towards 1 at `sensitivity` per second; letting go makes it fall at `gravity`.
// The player's vehicle reads the strongest input of each kind every physics step.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

enum class Pedal { Gas, Brake, Handbrake, SteerLeft, SteerRight };
template <>
struct EnumNames<Pedal> {
  static constexpr std::array names{"Gas", "Brake", "Handbrake", "SteerLeft", "SteerRight"};
};

class PedalButton : public Component {
 public:
  Pedal pedal = Pedal::Gas;
  bool isPressing = false;
  float input = 0;        ///< 0..1
  float sensitivity = 5;  ///< rise per second while pressed
  float gravity = 5;      ///< fall per second once released

  void OnPointerDown() { isPressing = true; }
  void OnPointerUp() { isPressing = false; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The strongest input of that kind among the enabled pedals, 0 when there is none.
  static float Input(Pedal kind);

  static void Bind(ClassBinder<PedalButton>& b) {
    b.field("pedal", &PedalButton::pedal);
    b.field("isPressing", &PedalButton::isPressing);
    b.field("input", &PedalButton::input);
    b.field("sensitivity", &PedalButton::sensitivity);
    b.field("gravity", &PedalButton::gravity);
    b.op("OnPointerDown", &PedalButton::OnPointerDown);
    b.op("OnPointerUp", &PedalButton::OnPointerUp);
  }

 private:
  static std::vector<PedalButton*>& All();
};

}  // namespace gb
