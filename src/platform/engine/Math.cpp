/*
 * Builds, inverts and applies rotations, taking degrees in and giving degrees back.
 */
#include "platform/engine/Math.h"

#include <numbers>

namespace gb {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a value just below 0 can round to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitchDeg, float yawDeg, float rollDeg) {
  // The rightmost factor turns the vector first: roll, then pitch, then yaw.
  return AngleAxis(yawDeg, Vector3::up()) * AngleAxis(pitchDeg, Vector3::right()) *
         AngleAxis(rollDeg, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of yaw * pitch * roll (y, x, z intrinsic).
  float sinPitch = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin gives NaN; the pitch is then 90 degrees
  // with the sine's sign.
  float pitch = std::abs(sinPitch) >= 1.0f ? std::copysign(std::numbers::pi_v<float> / 2, sinPitch)
                                           : std::asin(sinPitch);
  float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
          wrapDegrees(roll * kRadToDeg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  // Equals q * v * inverse for a unit quaternion. Yaw 90 on (0, 0, 1): t is (1.414, 0, 0), and the
  // sum is (1, 0, 0).
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace gb
