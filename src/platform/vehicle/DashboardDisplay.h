// The dashboard overlay of the driving UI: engine and road speed, gear, the record state, the
// warning lamps and the turn indicators with their blink timers, over the DashboardInputs of the
// same object. In a race it also paints the RPM gauge: the shift lamp, green inside the gear's
// perfect window, the two red arcs that frame the window on the dial, and the needle.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardInputs.h"

namespace gb {

struct VehicleSettings;

enum class DashboardDisplayType { Full, Customization, TopButtonsOnly, Off };
template <>
struct EnumNames<DashboardDisplayType> {
  static constexpr std::array names{"Full", "Customization", "TopButtonsOnly", "Off"};
};

class DashboardDisplay : public Component {
 public:
  static constexpr Color kDimRed{0.1f, 0, 0, 1};
  static constexpr Color kDimOrange{0.5f, 0.25f, 0, 1};
  static constexpr double kBlinkSeconds = 0.5;

  Ref<DashboardInputs> inputs;
  DashboardDisplayType displayType = DashboardDisplayType::Full;
  Ref<GameObject> topButtons, controllerButtons, gauges, customizationMenu;
  Ref<Text> RPMLabel, KMHLabel, GearLabel, recordingLabel;
  Ref<Image> ABS, ESP, Park, Headlights;
  Ref<Image> leftIndicator, rightIndicator;
  Ref<Image> heatIndicator, fuelIndicator;
  Ref<Image> rpmIndicator;
  /// The race HUD's arcs around the window on the dial, and the dial's needle.
  Ref<Image> redClockwise, redAntiClockwise, rpmNeedle;
  bool isHazard = true, isLeft = true, isRight = true;
  float higherVal = 0;
  float val = 0;
  int tutorialCount = 0;
  bool isHazardBlink = true, isLeftBlink = true, isRightBlink = true;

  void SetDisplayType(DashboardDisplayType type) { displayType = type; }
  /// Paints the RPM gauge for window index `currentGear` (a window index, not a gear).
  void RPMHandler(int currentGear);
  void HazardOn();
  void LeftIndicator();
  void RightIndicator();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  /// Where an engine speed sits on the dial, in turns clockwise from twelve o'clock: the scale
  /// the arcs' fills are drawn for (0 rpm just past the top, 1000 rpm a tenth further on, the
  /// upper end closing up towards the top again).
  static float DialTurn(float rpm);
  /// The clockwise arc's fill for a window's lower edge (rpm), clamped as the image shows it.
  static float ClockwiseArcFill(float lowEdge);
  /// The anticlockwise arc's fill for a window's upper edge in thousands of rpm, when the dial
  /// has a mark there; any other value leaves the arc as it was.
  static std::optional<float> AntiClockwiseArcFill(float highEdgeThousands);

  static void Bind(ClassBinder<DashboardDisplay>& b);

 private:
  void ShowGroups();
  void StartBlink(const char* operation);
  VehicleSettings& settings();

  VehicleSettings* settings_ = nullptr;
};

}  // namespace gb
