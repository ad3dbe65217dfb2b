/*
 * Hands the main camera to a Player component on scene load, leaving scenes without a usable
 * camera alone.
 */
#include "app/FreeCamera.h"

#include "ambience/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"

namespace gb {

void FreeCamera::OnSceneLoaded(Scene& scene) {
  GameObject* eye = scene.FindWithTag("MainCamera");
  if (!eye || !eye->GetComponent<Camera>() || eye->GetComponent<Player>()) return;
  // Switched off first, or both components would steer the same object.
  if (auto* chase = eye->GetComponent<VehicleCamera>()) chase->setEnabled(false);
  eye->AddComponent<Player>();
}

}  // namespace gb
