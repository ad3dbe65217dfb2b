// The dashboard overlay: the RPM gauge's lamp and arcs against the race's shift window, drawn on
// a dial whose marks sit where the arcs end; the labels and lamps; the indicator blink timer.
#include <gtest/gtest.h>

#include "platform/vehicle/DashboardDisplay.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

struct Dash {
  Course c{Vehicles()[0]};
  std::optional<ShiftWindow> window;
  int reached = 0;
  DashboardInputs* inputs = nullptr;
  DashboardDisplay* display = nullptr;
  Image *lamp = nullptr, *clockwise = nullptr, *anticlockwise = nullptr;
  Image *left = nullptr, *right = nullptr, *heat = nullptr, *fuel = nullptr;
  Text *gear = nullptr, *kmh = nullptr;

  Dash() {
    c.hooks.shiftWindow = [this](int) { return window; };
    c.hooks.shiftWindowReached = [this] { ++reached; };
    Scene& s = c.game.engine().activeScene();
    GameObject& ui = s.CreateObject("Dashboard");
    inputs = &ui.AddComponent<DashboardInputs>();
    display = &ui.AddComponent<DashboardDisplay>();
    auto image = [&](const char* name) { return &s.CreateObject(name).AddComponent<Image>(); };
    auto text = [&](const char* name) { return &s.CreateObject(name).AddComponent<Text>(); };
    display->rpmIndicator = lamp = image("Lamp");
    display->redClockwise = clockwise = image("Clockwise");
    display->redAntiClockwise = anticlockwise = image("AntiClockwise");
    display->leftIndicator = left = image("Left");
    display->rightIndicator = right = image("Right");
    display->heatIndicator = heat = image("Heat");
    display->fuelIndicator = fuel = image("Fuel");
    display->GearLabel = gear = text("Gear");
    display->KMHLabel = kmh = text("Kmh");
    VehicleRegistry::SetActivePlayerVehicle(c.car);
    c.Steps(1);
  }
  /// Paints the gauge for window 2 at engine speed `rpm` of a 7000 rpm engine in gear index 1.
  void Gauge(float rpm) {
    c.car->maxEngineRPM = 7000;
    c.car->engineRPM = rpm;
    c.car->currentGear = 1;
    display->RPMHandler(2);
  }
};

TEST(DashboardDisplay, TheDialsMarksSitWhereTheArcsEnd) {
  // The anticlockwise arc fills from the top back to the window's upper edge; the dial puts that
  // edge's mark exactly there, and the clockwise arc ends on the lower edge's mark.
  const std::pair<float, float> marks[] = {{5.0f, 0.448f}, {5.5f, 0.406f}, {6.0f, 0.35f},
                                           {6.5f, 0.287f}, {7.0f, 0.246f}, {7.5f, 0.19f},
                                           {8.0f, 0.162f}, {8.5f, 0.12f},  {9.0f, 0.091f}};
  for (auto [thousands, fill] : marks) {
    ASSERT_TRUE(DashboardDisplay::AntiClockwiseArcFill(thousands).has_value()) << thousands;
    EXPECT_FLOAT_EQ(*DashboardDisplay::AntiClockwiseArcFill(thousands), fill);
    EXPECT_NEAR(DashboardDisplay::DialTurn(thousands * 1000), 1 - fill, 1e-5) << thousands;
  }
  EXPECT_FALSE(DashboardDisplay::AntiClockwiseArcFill(5.9f).has_value());
  for (float low : {0.0f, 2000.0f, 4500.0f})
    EXPECT_NEAR(DashboardDisplay::DialTurn(low), DashboardDisplay::ClockwiseArcFill(low), 1e-5);
  // The scale only ever climbs, so the needle never turns back while the engine revs up.
  for (float rpm = 0; rpm < 9500; rpm += 250)
    EXPECT_LT(DashboardDisplay::DialTurn(rpm), DashboardDisplay::DialTurn(rpm + 250)) << rpm;
}

TEST(DashboardDisplay, TheGaugePaintsTheWindowAndLightsGreenOnItsEdges) {
  Dash d;
  d.window = ShiftWindow{1000, 2000};  // 5000 to 6000 rpm on a 7000 rpm engine
  for (auto [rpm, green] : {std::pair{5000.0f, true},
                            {6000.0f, true},
                            {5500.0f, true},
                            {4999.0f, false},
                            {6001.0f, false}}) {
    d.Gauge(rpm);
    EXPECT_EQ(d.lamp->color, green ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1)) << rpm;
  }
  EXPECT_FLOAT_EQ(d.clockwise->fillAmount, 0.55f);
  EXPECT_FLOAT_EQ(d.anticlockwise->fillAmount, 0.35f);
  // An upper edge between two marks (5.9) leaves the arc where it was.
  d.window = ShiftWindow{1100, 2000};
  d.Gauge(5500);
  EXPECT_FLOAT_EQ(d.anticlockwise->fillAmount, 0.35f);
  EXPECT_FLOAT_EQ(d.display->val, 5.9f);
}

TEST(DashboardDisplay, TheTutorialFiresOnceInGearAndNeverOutsideARace) {
  Dash d;
  d.Gauge(5500);  // no window: not a race
  EXPECT_EQ(d.reached, 0);
  EXPECT_EQ(d.lamp->color, Color(1, 1, 1, 1));
  d.window = ShiftWindow{1000, 2000};
  d.c.car->maxEngineRPM = 7000;
  d.c.car->engineRPM = 5500;
  d.c.car->currentGear = 0;  // first gear: the launch window's lesson is not this one
  d.display->RPMHandler(1);
  EXPECT_EQ(d.reached, 0);
  d.Gauge(5500);
  d.Gauge(5600);
  EXPECT_EQ(d.reached, 1);
  EXPECT_EQ(d.display->tutorialCount, 1);
}

TEST(DashboardDisplay, LabelsAndLamps) {
  Dash d;
  DashboardInputs& in = *d.inputs;
  struct Case {
    bool neutral, changing;
    int direction, gear;
    const char* label;
  };
  for (const Case& k :
       {Case{true, false, 1, 2, "N"}, Case{false, true, 1, 2, "N"}, Case{false, false, -1, 0, "R"},
        Case{false, false, 1, 0, "1"}, Case{false, false, 1, 3, "4"}}) {
    in.NGear = k.neutral;
    in.changingGear = k.changing;
    in.direction = k.direction;
    in.Gear = k.gear;
    d.display->LateUpdate();
    EXPECT_EQ(d.gear->text, k.label);
  }
  for (auto [fuel, heat, fuelLit, heatLit] :
       {std::tuple{10.0f, 100.0f, false, true}, {9.9f, 99.9f, true, false}}) {
    d.c.car->fuelTank = fuel;
    d.c.car->engineHeat = heat;
    d.display->LateUpdate();
    EXPECT_EQ(d.fuel->color, fuelLit ? Color(1, 0, 0, 1) : DashboardDisplay::kDimRed) << fuel;
    EXPECT_EQ(d.heat->color, heatLit ? Color(1, 0, 0, 1) : DashboardDisplay::kDimRed) << heat;
  }
  in.KMH = 100;
  VehicleSettings::Instance().speedUnit = SpeedUnit::MPH;
  d.display->LateUpdate();
  EXPECT_EQ(d.kmh->text, "62\nMPH");
  VehicleSettings::Reset();
}

TEST(DashboardDisplay, ALeftBlinkKeepsRunningThroughOffAndIsNotRestarted) {
  Dash d;
  d.c.car->indicatorsOn = IndicatorState::Left;
  d.c.Steps(1);
  EXPECT_TRUE(d.display->IsInvoking("LeftIndicator"));
  d.c.Steps(26);  // one blink step at 0.5 s lights the arrow
  EXPECT_EQ(d.left->color, Color(0, 1, 0, 1));
  d.c.car->indicatorsOn = IndicatorState::Off;
  d.c.Steps(3);
  EXPECT_EQ(d.left->color, DashboardDisplay::kDimOrange);
  EXPECT_EQ(d.right->color, DashboardDisplay::kDimOrange);
  EXPECT_TRUE(d.display->IsInvoking("LeftIndicator"));
  bool phase = d.display->isLeftBlink;
  d.c.car->indicatorsOn = IndicatorState::Left;
  d.c.Steps(1);
  EXPECT_FALSE(d.display->isLeft);
  EXPECT_EQ(d.display->isLeftBlink, phase);  // the same timer, not a fresh one
  EXPECT_TRUE(d.display->IsInvoking("LeftIndicator"));
}

}  // namespace
}  // namespace gb::test
