// Tilt steering: from accelerometer readings, emulated by the pointer's position where no
// sensor is, and held on the "Tilt" axis only while it steers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/TiltInput.h"

namespace gb {
namespace {

constexpr float kG = 9.81f;

// Builds the reading of an upright device rolled by the given angle: gravity moves from y into
// negative x as it turns right. At 15 degrees that is about (-2.54, 9.48, 0).
Vector3 Tilted(float degreesRight) {
  float r = degreesRight * 3.14159265f / 180;
  return {-kG * std::sin(r), kG * std::cos(r), 0};
}

TEST(TiltInput, AccelerometerReadings) {
  struct Case {
    const char* what;
    Vector3 reading;
    float expected;
  };
  const Case cases[] = {
      {"upright", Tilted(0), 0},
      {"15 degrees right steers half right", Tilted(15), 0.5f},
      {"15 degrees left", Tilted(-15), -0.5f},
      {"past full tilt", Tilted(70), 1},
      {"lying face up, tilted 15 degrees right", {-kG * 0.2588f, 0, kG * 0.9659f}, 0.5f},
      {"free fall reads nothing", {0.1f, 0.2f, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TiltInput::FromAcceleration(c.reading), c.expected, 1e-3f) << c.what;
}

TEST(TiltInput, PointerEmulationHasADeadMiddleAndFullTiltAtTheEdges) {
  EXPECT_EQ(TiltInput::FromPointer(640, 1280), 0);
  EXPECT_EQ(TiltInput::FromPointer(660, 1280), 0) << "within the dead zone";
  EXPECT_FLOAT_EQ(TiltInput::FromPointer(1280, 1280), 1);
  EXPECT_FLOAT_EQ(TiltInput::FromPointer(0, 1280), -1);
  EXPECT_FLOAT_EQ(TiltInput::FromPointer(-50, 1280), -1) << "outside the window";
  // Half the width is 640 and the dead zone takes its first 5 percent, 32 pixels, leaving 608 that
  // scale up to full tilt. The pointer is at 640 + 32 + 304 = 976, halfway through the 608, hence
  // 0.5; the 660 tried earlier is 20 pixels off centre and gives 0.
  EXPECT_NEAR(TiltInput::FromPointer(640 + 0.05f * 640 + 0.5f * 0.95f * 640, 1280), 0.5f, 1e-4f);
  EXPECT_EQ(TiltInput::FromPointer(100, 0), 0) << "no window yet";
}

TEST(TiltInput, ASensorOverridesThePointerAndTheAxisIsHeldOnlyWhileSteering) {
  InputState input;
  TiltInput tilt;
  tilt.PointerAt(1280, 1280);
  tilt.Apply(input, /*steering=*/true);
  EXPECT_FLOAT_EQ(input.GetAxis(TiltInput::kAxis), 1);

  // From here the sensor's -0.5 replaces the pointer's 1, and a pointer move must not win it back
  // until SensorLost is called.
  tilt.SensorReading(Tilted(-15));
  tilt.Apply(input, true);
  EXPECT_NEAR(input.GetAxis(TiltInput::kAxis), -0.5f, 1e-3f);
  tilt.PointerAt(1280, 1280);
  EXPECT_NEAR(tilt.value(), -0.5f, 1e-3f) << "the pointer does not move a real sensor's tilt";

  // Without steering the axis is let go and reads 0, although the sensor's last reading was a
  // tilt.
  tilt.Apply(input, /*steering=*/false);
  EXPECT_EQ(input.GetAxis(TiltInput::kAxis), 0);
  tilt.SensorLost();
  EXPECT_FLOAT_EQ(tilt.value(), 1);
}

}  // namespace
}  // namespace gb
