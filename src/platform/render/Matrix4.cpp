/*
 * Builds the renderer's matrices and applies them to column vectors, so in a * b the right-hand
 * factor acts first. View takes its rotation from TRS and then writes its own translation.
 * Perspective fills a zeroed matrix, while Orthographic changes only the entries that differ from
 * the identity a new Matrix4 holds. Both projections expect View's output, looking down -z.
 */
#include "platform/render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace gb {

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      r.at(row, col) = sum;
    }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  float v[4] = {p.x, p.y, p.z, 1}, out[4] = {};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += at(row, k) * v[k];
  float w = out[3] != 0 ? out[3] : 1;
  return {out[0] / w, out[1] / w, out[2] / w};
}

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                     rotation * Vector3{0, 0, scale.z}};
  Matrix4 r;
  for (int col = 0; col < 3; ++col) {
    r.at(0, col) = axes[col].x;
    r.at(1, col) = axes[col].y;
    r.at(2, col) = axes[col].z;
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

Matrix4 Matrix4::View(Vector3 eye, Quaternion rotation) {
  // The inverse of the camera's pose, then z negated so that forward becomes GL's -z.
  Quaternion inv = rotation.inverse();
  Matrix4 r = TRS({}, inv, Vector3::one());
  // A point p goes to inv * (p - eye), so the eye is negated and turned too.
  Vector3 t = inv * -eye;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  // Runs after the translation is written, since column 3 must be negated with the rest.
  for (int col = 0; col < 4; ++col) r.at(2, col) = -r.at(2, col);
  return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 also halves the angle: 90 degrees gives tan(45) and f = 1.
  float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
  Matrix4 r;
  r.m = {};
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With w = -z, planes 1 and 3 give -2 and -3 here: z = -1 lands on -1 and z = -3 on 1.
  r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  r.at(3, 2) = -1;
  return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
  Matrix4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (farPlane - nearPlane);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

}  // namespace gb
