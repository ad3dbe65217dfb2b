/*
 * Paints the driving overlay in two passes: Update switches the button, gauge and customization
 * groups by display type, and LateUpdate turns the copied dashboard values into label texts and
 * lamp colours. LateUpdate also hands the gear's window index to the shift gauge, which asks the
 * platform hooks for the engine-speed band, and places the needle by the same dial table that
 * gives the anticlockwise arc its fill. Turn indicators blink on a repeating timer that is
 * restarted only when the indicator state moves to another side. Without an active vehicle the
 * labels and lamps keep their last look.
 */
#include "platform/vehicle/DashboardDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/PlatformHooks.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace gb {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kWhite{1, 1, 1, 1};

/// The dial's marks from 5000 rpm up: the window's upper edge (thousands) and the fill of the
/// anticlockwise arc that ends exactly there.
struct DialMark {
  float thousands;
  float fill;
};
// Must stay in ascending order of thousands, since DialTurn takes the first mark not below the
// reading. A mark's place on the dial is 1 - fill: 7.0 sits at 0.754 of a turn.
constexpr std::array<DialMark, 9> kUpperMarks{{{5.0f, 0.448f},
                                               {5.5f, 0.406f},
                                               {6.0f, 0.35f},
                                               {6.5f, 0.287f},
                                               {7.0f, 0.246f},
                                               {7.5f, 0.19f},
                                               {8.0f, 0.162f},
                                               {8.5f, 0.12f},
                                               {9.0f, 0.091f}}};

void Show(const Ref<GameObject>& group, bool shown) {
  // Runs every frame for each group, so SetActive is called only on a real change; an unset group
  // is skipped.
  if (group && group->activeSelf() != shown) group->SetActive(shown);
}

/// A number rounded to whole units, as the labels show it ("0" format).
std::string Whole(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  return text;
}

}  // namespace

void DashboardDisplay::Bind(ClassBinder<DashboardDisplay>& b) {
  b.field("inputs", &DashboardDisplay::inputs);
  b.field("displayType", &DashboardDisplay::displayType);
  b.field("topButtons", &DashboardDisplay::topButtons);
  b.field("controllerButtons", &DashboardDisplay::controllerButtons);
  b.field("gauges", &DashboardDisplay::gauges);
  b.field("customizationMenu", &DashboardDisplay::customizationMenu);
  b.field("RPMLabel", &DashboardDisplay::RPMLabel);
  b.field("KMHLabel", &DashboardDisplay::KMHLabel);
  b.field("GearLabel", &DashboardDisplay::GearLabel);
  b.field("recordingLabel", &DashboardDisplay::recordingLabel);
  b.field("ABS", &DashboardDisplay::ABS);
  b.field("ESP", &DashboardDisplay::ESP);
  b.field("Park", &DashboardDisplay::Park);
  b.field("Headlights", &DashboardDisplay::Headlights);
  b.field("leftIndicator", &DashboardDisplay::leftIndicator);
  b.field("rightIndicator", &DashboardDisplay::rightIndicator);
  b.field("heatIndicator", &DashboardDisplay::heatIndicator);
  b.field("fuelIndicator", &DashboardDisplay::fuelIndicator);
  b.field("rpmIndicator", &DashboardDisplay::rpmIndicator);
  b.field("redClockwise", &DashboardDisplay::redClockwise);
  b.field("redAntiClockwise", &DashboardDisplay::redAntiClockwise);
  b.field("rpmNeedle", &DashboardDisplay::rpmNeedle);
  b.field("isHazard", &DashboardDisplay::isHazard);
  b.field("isLeft", &DashboardDisplay::isLeft);
  b.field("isRight", &DashboardDisplay::isRight);
  b.field("higherVal", &DashboardDisplay::higherVal);
  b.field("val", &DashboardDisplay::val);
  b.field("tutorialCount", &DashboardDisplay::tutorialCount);
  b.field("isHazardBlink", &DashboardDisplay::isHazardBlink);
  b.field("isLeftBlink", &DashboardDisplay::isLeftBlink);
  b.field("isRightBlink", &DashboardDisplay::isRightBlink);
  // The three blink handlers are registered under the names LateUpdate passes to StartBlink, so a
  // rename has to be made in both places.
  b.op("RPMHandler", &DashboardDisplay::RPMHandler);
  b.op("HazardOn", &DashboardDisplay::HazardOn);
  b.op("LeftIndicator", &DashboardDisplay::LeftIndicator);
  b.op("RightIndicator", &DashboardDisplay::RightIndicator);
}

float DashboardDisplay::DialTurn(float rpm) {
  // Up to 4500 rpm the scale is even, a tenth of a turn per 1000 rpm after a twentieth of lead,
  // where the clockwise arc ends; from 5000 rpm it follows the marks the anticlockwise arc ends
  // on, and in between it eases from one onto the other.
  float thousands = rpm / 1000;
  constexpr float kEvenUpTo = 4.5f;
  if (thousands <= kEvenUpTo) return thousands / 10 + 0.05f;
  const DialMark& first = kUpperMarks.front();
  if (thousands <= first.thousands) {
    float t = (thousands - kEvenUpTo) / (first.thousands - kEvenUpTo);
    // Joins the two scales without a jump: 4500 rpm gives 0.5, 5000 rpm gives 1 - 0.448 = 0.552,
    // and 4750 rpm lands halfway at 0.526.
    return kEvenUpTo / 10 + 0.05f + ((1 - first.fill) - (kEvenUpTo / 10 + 0.05f)) * t;
  }
  for (size_t i = 1; i < kUpperMarks.size(); ++i)
    if (thousands <= kUpperMarks[i].thousands) {
      const DialMark& a = kUpperMarks[i - 1];
      const DialMark& b = kUpperMarks[i];
      // Interpolates the fill between neighbouring marks, then turns it into a clockwise position:
      // 5250 rpm has t = 0.5, fill 0.427 and so 0.573 of a turn.
      float t = (thousands - a.thousands) / (b.thousands - a.thousands);
      return 1 - (a.fill + (b.fill - a.fill) * t);
    }
  // Past the last mark the needle creeps on by 0.05 of a turn per 1000 rpm and stops at the top:
  // 10000 rpm gives 0.909 + 0.05 = 0.959.
  return std::min(1.0f, 1 - kUpperMarks.back().fill + (thousands - 9) * 0.05f);
}

float DashboardDisplay::ClockwiseArcFill(float lowEdge) {
  return std::clamp(lowEdge / 1000 / 10 + 0.05f, 0.0f, 1.0f);
}

std::optional<float> DashboardDisplay::AntiClockwiseArcFill(float highEdgeThousands) {
  for (const DialMark& mark : kUpperMarks)
    if (highEdgeThousands == mark.thousands) return mark.fill;
  return std::nullopt;
}

VehicleSettings& DashboardDisplay::settings() {
  if (!settings_) settings_ = &VehicleSettings::Instance();
  return *settings_;
}

void DashboardDisplay::Awake() {
  // Inputs set by the scene win over those on the same object; with neither, the component
  // disables itself.
  if (!inputs) inputs = gameObject().GetComponent<DashboardInputs>();
  if (!inputs) setEnabled(false);
}

// Checked every frame, even without a vehicle, so SetDisplayType only has to store the new type.
void DashboardDisplay::Update() { ShowGroups(); }

void DashboardDisplay::ShowGroups() {
  using T = DashboardDisplayType;
  Show(topButtons, displayType == T::Full || displayType == T::TopButtonsOnly);
  Show(controllerButtons, displayType == T::Full);
  Show(gauges, displayType == T::Full);
  Show(customizationMenu, displayType == T::Customization);
}

void DashboardDisplay::LateUpdate() {
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  if (!car || !inputs) return;
  const DashboardInputs& in = *inputs;
  if (RPMLabel) RPMLabel->text = Whole(in.RPM);
  if (KMHLabel)
    KMHLabel->text = settings().speedUnit == SpeedUnit::KMH ? Whole(in.KMH) + "\nKMH"
                                                            : Whole(in.KMH * 0.62f) + "\nMPH";
  // Neutral and a shift in progress take precedence over the direction. Gear indices start at 0,
  // so index 0 going forward shows as "1".
  if (GearLabel)
    GearLabel->text = in.NGear || in.changingGear ? "N"
                      : in.direction == 1         ? Whole(static_cast<float>(in.Gear + 1))
                                                  : "R";
  if (recordingLabel) {
    int mode = VehicleRegistry::recordMode();
    recordingLabel->gameObject().SetActive(mode != VehicleRegistry::Off);
    recordingLabel->text = mode == VehicleRegistry::Recording ? "Recording"
                           : mode == VehicleRegistry::Playing ? "Playing"
                                                              : "";
    if (mode != VehicleRegistry::Off)
      recordingLabel->color = mode == VehicleRegistry::Recording ? kRed : kGreen;
  }
  if (ABS) ABS->color = in.ABS ? kYellow : kWhite;
  if (ESP) ESP->color = in.ESP ? kYellow : kWhite;
  if (Park) Park->color = in.Park ? kRed : kWhite;
  if (Headlights) Headlights->color = in.headLights ? kGreen : kWhite;
  // Heat, fuel and the gauge below are read from the vehicle itself, because DashboardInputs does
  // not carry them or, for RPM and gear, holds the copy made in its own Update.
  if (heatIndicator) heatIndicator->color = car->engineHeat >= 100 ? kRed : kDimRed;
  if (fuelIndicator) fuelIndicator->color = car->fuelTank < 10 ? kRed : kDimRed;
  if (rpmIndicator)
    if (std::optional<int> window = ShiftWindowIndex(car->currentGear, car->neutralGear))
      RPMHandler(*window);
  if (rpmNeedle) {
    rpmNeedle->fillClockwise = true;
    // The needle is a filled slice, so its start is moved back by half its width to centre it on
    // the reading: a fill of 0.01 at 4500 rpm starts at 0.495.
    rpmNeedle->fillOrigin = DialTurn(car->engineRPM) - rpmNeedle->fillAmount / 2;
  }
  if (!leftIndicator || !rightIndicator) return;
  // isLeft, isRight and isHazard mean "this blink may still be started". Starting one clears its
  // own flag and sets the other two; restarting the timer every frame would keep it from ever
  // reaching its first tick. Off leaves flags and timer alone and repaints both lamps dim, so the
  // same side switched on again continues on the running timer.
  switch (in.indicators) {
    case IndicatorState::Off:
      leftIndicator->color = rightIndicator->color = kDimOrange;
      break;
    case IndicatorState::Right:
      if (isRight) {
        isRight = false;
        isLeft = isHazard = true;
        StartBlink("RightIndicator");
      }
      break;
    case IndicatorState::Left:
      if (isLeft) {
        isLeft = false;
        isRight = isHazard = true;
        StartBlink("LeftIndicator");
      }
      break;
    case IndicatorState::All:
      if (isHazard) {
        isHazard = false;
        isLeft = isRight = true;
        StartBlink("HazardOn");
      }
      break;
  }
}

void DashboardDisplay::StartBlink(const char* operation) {
  // The previous side's timer must go first, or two handlers would repaint the same lamps in turn.
  CancelInvoke();
  InvokeRepeating(operation, kBlinkSeconds, kBlinkSeconds);
}

void DashboardDisplay::RPMHandler(int currentGear) {
  const PlatformHooks* hooks = PlatformHooks::Of(engine());
  // A missing hook counts as no window, which also means hooks is not null beyond the return
  // below.
  std::optional<ShiftWindow> window =
      hooks && hooks->shiftWindow ? hooks->shiftWindow(currentGear) : std::nullopt;
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  if (!window || !car) return;  // outside a race the gauge is not painted
  float M = car->maxEngineRPM, R = car->engineRPM;
  bool inside = window->Contains(R, M);
  if (rpmIndicator) rpmIndicator->color = inside ? kGreen : kRed;
  // Despite its name, higherVal comes from the window's lower edge and val from the upper one.
  // With a maximum of 8100 rpm and offsets 2000 and 600, the edges are 6100 and 7500: higherVal is
  // 0.66, val is 7.5 and the anticlockwise fill 0.19.
  higherVal = window->Low(M) / 1000 / 10 + 0.05f;
  if (redClockwise) redClockwise->fillAmount = std::clamp(higherVal, 0.0f, 1.0f);
  val = window->High(M) / 1000;
  if (std::optional<float> fill = AntiClockwiseArcFill(val); fill && redAntiClockwise)
    redAntiClockwise->fillAmount = *fill;
  // Reports the first time the engine speed is inside a window in gear index 1 or above; the count
  // then keeps the hook from firing again every frame.
  if (tutorialCount == 0 && car->currentGear != 0 && inside && hooks->shiftWindowReached) {
    tutorialCount = 1;
    hooks->shiftWindowReached();
  }
}

void DashboardDisplay::LeftIndicator() {
  if (!leftIndicator || !rightIndicator) return;
  rightIndicator->color = kDimOrange;
  // The flag holds the next tick's colour, so the lamp alternates every half second, a full cycle
  // taking one second.
  leftIndicator->color = isLeftBlink ? kGreen : kDimOrange;
  isLeftBlink = !isLeftBlink;
}

void DashboardDisplay::RightIndicator() {
  if (!leftIndicator || !rightIndicator) return;
  leftIndicator->color = kDimOrange;
  rightIndicator->color = isRightBlink ? kGreen : kDimOrange;
  isRightBlink = !isRightBlink;
}

void DashboardDisplay::HazardOn() {
  if (!leftIndicator || !rightIndicator) return;
  leftIndicator->color = rightIndicator->color = isHazardBlink ? kGreen : kDimOrange;
  isHazardBlink = !isHazardBlink;
}

}  // namespace gb
