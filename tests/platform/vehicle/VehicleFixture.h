// A flat (or tilted) ground box, the physics world and one vehicle from data/vehicles.json, for
// headless driving tests on the real physics.
#pragma once

#include <memory>

#include "platform/PlatformHooks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/VehicleSetup.h"
#include "support/GameData.h"
#include "support/TestGame.h"

namespace gb::test {

inline const std::vector<VehicleSetup>& Vehicles() {
  static std::vector<VehicleSetup> specs = LoadVehicleSetups(GameDataDir() / "vehicles.json");
  return specs;
}

struct Course {
  TestGame game{{R"({"name": "course", "objects": []})"}};
  /// The platform's hooks as the package sees them: none unless a test sets one.
  PlatformHooks hooks;
  std::unique_ptr<PhysicsWorld> world;
  VehicleController* car = nullptr;

  /// `gradePercent` tilts the ground about x (the vehicle faces +z, uphill for positive grades).
  explicit Course(const VehicleSetup& spec, float gradePercent = 0, double substep = 0.01,
                  float friction = 1.0f) {
    VehicleSettings::Reset();
    VehicleRegistry::Reset();
    game.engine().services().Provide<PlatformHooks>(&hooks);
    world = InstallPhysics(game.engine());
    world->setSubstep(substep);
    game.engine().Launch(0);
    Scene& scene = game.engine().activeScene();
    GameObject& ground = scene.CreateObject("Ground");
    float pitch = -std::atan(gradePercent / 100.0f) * 57.29578f;
    ground.transform().setRotation(Quaternion::Euler(pitch, 0, 0));
    ground.transform().setPosition(ground.transform().rotation() * Vector3{0, -0.5f, 0});
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {200, 1, 4000};
    box.friction = friction;
    GameObject& v = BuildVehicle(scene, spec, {0, 0, 0}, ground.transform().rotation());
    car = v.GetComponent<VehicleController>();
    car->externalController = true;
  }
  ~Course() { world.reset(); }

  Rigidbody& body() { return *car->rigid(); }
  Vector3 position() { return car->transform().position(); }
  void Steps(int n) { game.Frames(n, 0.02); }
  /// Steps until `done` holds or `limit` seconds pass; returns the seconds taken.
  template <class F>
  double Until(F done, double limit) {
    double t = 0;
    while (!done() && t < limit) {
      Steps(1);
      t += 0.02;
    }
    return t;
  }
  /// Drives at full gas to `kmh` with the brake off.
  void ReachSpeed(float kmh) {
    car->gasInput = 1;
    car->brakeInput = 0;
    Until([&] { return car->speed >= kmh; }, 60);
    car->gasInput = 0;
  }
};

}  // namespace gb::test
