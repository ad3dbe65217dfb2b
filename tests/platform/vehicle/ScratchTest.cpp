/*
 * Prints, without checking anything, how the first vehicle behaves with no input set here:
 * position, velocities, brake torque, gear and engine speed every 25 steps, eight times over 4 s.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/vehicle/VehicleFixture.h"
namespace gb::test {
TEST(Scratch, Rest) {
  Course c(Vehicles()[0]);
  for (int i = 0; i < 8; ++i) {
    c.Steps(25);
    Vector3 v = c.body().velocity(), w = c.body().angularVelocity();
    Vector3 p = c.position(); std::printf("p %.5f %.5f %.5f ", p.x, p.y, p.z); std::printf("t %.1f v %.5f %.5f %.5f w %.4f %.4f %.4f brake %.0f gear %d rpm %.0f\n", (i + 1) * 0.5, v.x, v.y, v.z, w.x, w.y, w.z,
                c.car->wheels[0]->brakeTorque, c.car->currentGear, c.car->rawEngineRPM);
  }
}
}
