#include "platform/render/CameraView.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPreset.h"

namespace gb {

Camera* CameraView::ScreenCamera(Engine& engine) {
  // As the scene renderer picks it: cameras with a target texture draw into that texture, not
  // onto the screen.
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      if (auto* c = object->GetComponent<Camera>(); c && c->enabled() && c->targetTexture.empty())
        return c;
    }
  return nullptr;
}

std::optional<CameraView> CameraView::Of(Engine& engine, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  Camera* camera = ScreenCamera(engine);
  if (!camera) return std::nullopt;
  RenderPreset preset = RenderPreset::ForLevel(engine.quality().level());
  return Make(*camera, static_cast<float>(width) / static_cast<float>(height), preset.drawDistance);
}

CameraView CameraView::Make(Camera& camera, float aspect, float drawDistance) {
  CameraView v;
  v.camera = &camera;
  Transform& t = camera.transform();
  Quaternion rotation = t.rotation();
  v.eye = t.position();
  v.right = rotation * Vector3::right();
  v.up = rotation * Vector3::up();
  v.forward = rotation * Vector3::forward();
  v.nearPlane = camera.nearClipPlane;
  v.farPlane = std::min(camera.farClipPlane, drawDistance);
  v.viewProj = Matrix4::Perspective(camera.fieldOfView, aspect, v.nearPlane, v.farPlane) *
               Matrix4::View(v.eye, rotation);
  return v;
}

std::array<float, 4> CameraView::Clip(Vector3 p) const {
  std::array<float, 4> out{};
  const float in[4] = {p.x, p.y, p.z, 1};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[static_cast<size_t>(row)] += viewProj.at(row, k) * in[k];
  return out;
}

std::optional<Vector3> CameraView::ToScreen(Vector3 world) const {
  auto c = Clip(world);
  // w is the distance in front of the eye; at or behind the near plane the divide would flip
  // the point to the other side of the screen.
  if (c[3] < nearPlane) return std::nullopt;
  return Vector3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
}

}  // namespace gb
