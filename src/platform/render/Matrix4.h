// A 4x4 matrix for the renderer, column-major as GL takes it: model, view and projection
// matrices made from the engine's transforms (y up, z forward, left-handed like the engine).
#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace gb {

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;  ///< with the perspective divide

  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  /// World to camera: the camera looks down its +z; GL clip space looks down -z, so z flips.
  static Matrix4 View(Vector3 eye, Quaternion rotation);
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  /// A box of view space (as View leaves it: looking down -z, planes at distances ahead).
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane);
};

}  // namespace gb
