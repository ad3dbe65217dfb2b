/*
 * Throws up dust or water under a vehicle's wheels. Awake supplies the two emitters, and Update
 * asks the level what lies under the grounded wheels, then moves and switches the emitters to
 * match. Update does nothing without a VehicleController on the same object and a present
 * Game_Manager.
 */
#include "offroad/WheelSpray.h"

#include "offroad/Game_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {
namespace {

ParticleSystem& Emitter(Scene& scene, GameObject& vehicle, const char* name, Color start, Color end,
                        float size, float speed, float lifetime, Vector3 gravity) {
  GameObject& o = scene.CreateObject(name, &vehicle.transform());
  auto& p = o.AddComponent<ParticleSystem>();
  // The emitter starts silent: Update is what plays it and turns emission on.
  p.playOnEnable = false;
  p.emitting = false;
  p.rateOverTime = 40;
  p.maxParticles = 80;
  p.shape = EmitterShape::Box;
  p.boxSize = {1.6f, 0.2f, 0.6f};
  p.direction = {0, 1, -0.6f};
  p.spread = 35;
  p.speedMin = speed * 0.5f;
  p.speedMax = speed;
  p.lifetimeMin = lifetime * 0.6f;
  p.lifetimeMax = lifetime;
  p.gravity = gravity;
  p.drag = 1.2f;
  p.startColor = start;
  p.endColor = end;
  p.startSize = size;
  p.endSize = size * 2.5f;
  return p;
}

}  // namespace

void WheelSpray::Awake() {
  // An emitter that is already set is kept, so this fills in just what is lacking.
  if (!dust)
    dust = &Emitter(scene(), gameObject(), "WheelDust", {0.62f, 0.52f, 0.38f, 0.55f},
                    {0.62f, 0.52f, 0.38f, 0}, 0.5f, 1.5f, 1.6f, {0, 0.3f, 0});
  if (!splash)
    splash = &Emitter(scene(), gameObject(), "WheelSplash", {0.85f, 0.92f, 1, 0.8f},
                      {0.85f, 0.92f, 1, 0}, 0.25f, 4.0f, 0.8f, {0, -9.8f, 0});
}

void WheelSpray::Update() {
  // Dust and spray are only seen: while nothing draws the frames (a headless run) the ground
  // under the wheels need not be asked every frame.
  if (!engine().framesDrawn()) return;
  auto* car = gameObject().GetComponent<VehicleController>();
  Game_Manager* level = Game_Manager::Instance();
  if (!car || !level) return;
  Vector3 dusty{}, wet{};
  int onDirt = 0, inWater = 0;
  for (auto& wheel : car->wheels) {
    if (!wheel || !wheel->isGrounded) continue;
    Vector3 at;
    Quaternion turn;
    wheel->GetWorldPose(at, turn);
    // The contact point is one radius below the wheel's centre along the vehicle's own up, which
    // also fits a tilted vehicle.
    Vector3 ground = at - transform().up() * wheel->radius;
    switch (level->GroundUnder(ground)) {
      case Game_Manager::Ground::Dirt:
        dusty += ground;
        ++onDirt;
        break;
      case Game_Manager::Ground::Water:
        wet += ground;
        ++inWater;
        break;
      case Game_Manager::Ground::Other:
        break;
    }
  }
  float kmh = car->speed;
  // The emitter goes to the mean contact point: wheels at x 2 and x 4 put it at 3. The count check
  // also guards the division. When conditions fail, emission is turned off but the system is not
  // stopped and stays where it was.
  auto steer = [&](ParticleSystem* p, int count, Vector3 sum, bool on) {
    if (!p) return;
    if (on && count > 0) {
      p->transform().setPosition(sum * (1.0f / static_cast<float>(count)));
      if (!p->isPlaying()) p->Play();
    }
    p->emitting = on && count > 0;
  };
  steer(dust.get(), onDirt, dusty, kmh > kDustSpeed);
  steer(splash.get(), inWater, wet, kmh > kSplashSpeed);
}

}  // namespace gb
