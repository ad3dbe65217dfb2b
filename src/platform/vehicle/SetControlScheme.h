// Chooses how the player steers: 0 the on-screen left/right buttons, 1 tilting the device, 2 the
// on-screen steering wheel. Only the chosen scheme's controls are shown. The keyboard and a
// gamepad steer and drive on top of every scheme.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace gb {

class SetControlScheme : public Component {
 public:
  enum Scheme { Buttons = 0, Tilt = 1, Wheel = 2 };

  Ref<GameObject> steeringButtons;  ///< the left and right steering buttons (scheme 0)
  Ref<GameObject> tiltControls;     ///< anything shown while tilting steers (scheme 1), optional
  Ref<GameObject> steeringWheel;    ///< the on-screen wheel (scheme 2)

  /// The scheme in force for the rest of the run; buttons until one is chosen.
  static int controlScheme;

  /// Chooses scheme 0, 1 or 2 and shows its controls in every selector of the scene; other
  /// values are ignored.
  static void Select(int scheme);
  /// The same, bound for buttons and scripts.
  void SetScheme(int scheme) { Select(scheme); }

  /// Adds what the scheme's own sensor or wheel and the keyboard and gamepad give to the
  /// on-screen pedals' inputs: the strongest of each pedal counts, steering adds up.
  static void AddPlayerInput(VehicleRegistry::Inputs& inputs);

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBinder<SetControlScheme>& b) {
    b.field("steeringButtons", &SetControlScheme::steeringButtons);
    b.field("tiltControls", &SetControlScheme::tiltControls);
    b.field("steeringWheel", &SetControlScheme::steeringWheel);
    b.staticField("controlScheme", &SetControlScheme::controlScheme);
    b.op("SetScheme", &SetControlScheme::SetScheme);
  }

 private:
  void Apply();
  static std::vector<SetControlScheme*>& All();
};

}  // namespace gb
