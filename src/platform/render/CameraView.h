// The eye of the 3D view as the effects see it: the screen's camera (the one the scene
// renderer draws the screen from) with its view and projection for a framebuffer size, and the
// projection of a world point to the screen. Works headless too: nothing here touches GL.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/render/Matrix4.h"

namespace gb {

class Camera;
class Engine;

struct CameraView {
  Camera* camera = nullptr;
  Vector3 eye, right, up, forward;  ///< the camera's position and axes in the world
  float nearPlane = 0.3f, farPlane = 1000;
  Matrix4 viewProj;

  /// The view of the screen's camera (the first active one without a target texture), with the far
  /// plane cut to the quality preset's draw distance as the scene renderer cuts it; nothing without
  /// an active camera or a screen.
  static std::optional<CameraView> Of(Engine& engine, int width, int height);
  /// The first active camera without a target texture; null when there is none.
  static Camera* ScreenCamera(Engine& engine);
  static CameraView Make(Camera& camera, float aspect, float drawDistance);

  /// Clip-space position of a world point (x, y, z, w).
  std::array<float, 4> Clip(Vector3 world) const;
  /// Normalised device position (-1..1 across the screen, z the depth) of a point in front of
  /// the near plane; nothing for a point at or behind it.
  std::optional<Vector3> ToScreen(Vector3 world) const;
};

}  // namespace gb
