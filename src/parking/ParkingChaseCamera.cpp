#include "parking/ParkingChaseCamera.h"

#include <algorithm>

#include "parking/GameManager.h"
#include "platform/engine/Engine.h"

namespace gb {

void ParkingChaseCamera::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  GameObject* vehicle = gm ? gm->DrivenVehicle() : nullptr;
  if (!vehicle) return;
  const Transform& car = vehicle->transform();
  // Only the heading turns the camera: pitch and roll of the body would shake the view.
  Vector3 forward = car.rotation() * Vector3{0, 0, 1};
  forward.y = 0;
  if (forward.magnitude() < 1e-3f) forward = {0, 0, 1};
  forward = forward * (1.0f / forward.magnitude());
  Vector3 right{forward.z, 0, -forward.x};
  Vector3 wanted = car.position() + right * offset.x + Vector3{0, offset.y, 0} + forward * offset.z;
  Vector3 at = transform().position();
  // The first frame of a level jumps straight behind the vehicle; later ones ease after it.
  float step =
      placed_ ? std::clamp(follow * static_cast<float>(time().deltaTime()), 0.0f, 1.0f) : 1.0f;
  placed_ = true;
  transform().setPosition(at + (wanted - at) * step);
  transform().LookAt(car.position() + Vector3{0, lookHeight, 0});
}

}  // namespace gb
