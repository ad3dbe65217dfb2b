// A button of the driving dashboard acting on the player's active vehicle: gear up and down,
// lights and indicators, and the drive/reverse gear lever, a bar dragged between drive (0) and
// three reverse positions.
#pragma once

#include <array>
#include <functional>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Rigidbody;
class Slider;

enum class DashboardButtonType {
  GearUp,
  GearDown,
  GearLever,
  HeadLights,
  LeftIndicator,
  RightIndicator,
  HazardLights
};
template <>
struct EnumNames<DashboardButtonType> {
  static constexpr std::array names{"GearUp",        "GearDown",       "GearLever",   "HeadLights",
                                    "LeftIndicator", "RightIndicator", "HazardLights"};
};

class DashboardButton : public Component {
 public:
  DashboardButtonType _buttonType = DashboardButtonType::GearUp;
  /// The lever's position: 0 drive, 1 to 3 reverse; 3 until the lever first moves.
  int gearDirection = 3;
  /// Where the lever's bar is put when the dashboard starts: the first reverse position unless
  /// the scene says otherwise (a scene that starts in drive puts it at 0, with gearDirection 0).
  float startValue = 0.25f;

  /// A press of a button kind (a touch, or its Button's onClick).
  void OnClicked();
  /// The lever's handler, run whenever the bar's value (0 to 1) changes.
  void ChangeGear(float value);
  /// Lets the vehicle roll again a second after a lever move held it with a heavy drag.
  void GearChangerBreak();

  void Start() override;
  void Update() override;

  static void Bind(ClassBinder<DashboardButton>& b);

 private:
  void WatchLever();
  Rigidbody* LeverHeldBody() const;

  Slider* lever_ = nullptr;
  float leverValue_ = 0;
};

}  // namespace gb
