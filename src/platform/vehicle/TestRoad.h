// A private engine with one empty scene and a straight 10 km road of dry asphalt from z = -100,
// for road tests of vehicles and the physics benchmark. Only one engine runs at a time.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/Bindings.h"

namespace gb {

class Device;
class Engine;
class PhysicsWorld;
class PlayerPrefs;

class TestRoad {
 public:
  TestRoad();
  ~TestRoad();
  TestRoad(const TestRoad&) = delete;
  TestRoad& operator=(const TestRoad&) = delete;

  Engine& engine() { return *engine_; }
  PhysicsWorld& physics() { return *physics_; }
  /// One frame of `seconds`; 0.02 s is exactly one physics step.
  void Step(double seconds);

 private:
  std::filesystem::path folder_;
  BindingRegistry registry_;
  std::unique_ptr<PlayerPrefs> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace gb
