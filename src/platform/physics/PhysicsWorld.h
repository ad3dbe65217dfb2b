// The physics world on Bullet, an engine system: it steps the bodies in the engine's fixed step
// (in substeps, for stable suspensions and brakes), keeps object transforms and bodies in step,
// and tells components about triggers and collisions. It is rebuilt for every scene.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace gb {

class Collider;
class Component;
class Engine;
class Rigidbody;

struct PhysicsSettings {
  /// Internal step (s). The engine's 0.02 s step runs as round(0.02 / substep) equal substeps;
  /// 1/100 s keeps stiff SUV springs and brake impulses stable.
  double substep = 0.01;
  Vector3 gravity{0, -9.81f, 0};
};

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

struct RayFilter {
  bool hitTriggers = false;
  /// A body the ray passes through (a vehicle's own chassis for its wheel rays).
  const Rigidbody* ignore = nullptr;
};

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world installed in `engine`, or null when the game runs without physics.
  static PhysicsWorld* Find(Engine& engine);

  const PhysicsSettings& settings() const { return settings_; }
  /// Changes the substep from the next step on (tests compare brake distances across rates).
  void setSubstep(double seconds);

  void OnSceneLoaded(Scene& scene) override;
  void FixedStep(double dt) override;

  /// The nearest hit along the ray within maxDistance; triggers only when the filter asks.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
               RayFilter filter = {});

  /// Runs before every substep with its length; the wheels apply their forces here, after the
  /// last step moved the body and before gravity moves it again.
  using SubstepHook = std::function<void(double h)>;
  int AddSubstepHook(SubstepHook hook);
  void RemoveSubstepHook(int id);

  // Colliders and bodies enter and leave the world as they are enabled and disabled.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  /// Builds what changed since the last step; steps, ray casts and velocity calls do it first.
  void Sync();
  btDiscreteDynamicsWorld& bullet();

 private:
  struct Record;
  struct Bullet;
  void Teardown();
  void Build();
  void BuildRecord(Rigidbody* body, std::vector<Collider*> colliders, bool trigger);
  void ApplyKinematic(Record& record);
  void PushTransforms();
  void PullTransforms();
  void CollectContacts();
  void Deliver();

  Engine& engine_;
  PhysicsSettings settings_;
  std::unique_ptr<Bullet> bullet_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  bool dirty_ = true;
  std::vector<std::pair<int, SubstepHook>> hooks_;
  int nextHookId_ = 0;

  // Touching collider pairs of the last step, in the order Bullet reported them.
  struct Pair {
    Collider* a;
    Collider* b;
    bool trigger;
    bool operator<(const Pair& o) const { return std::pair(a, b) < std::pair(o.a, o.b); }
  };
  // Each list is kept with its capacity from step to step, so a step allocates nothing.
  std::vector<Pair> touching_;
  std::vector<Pair> touchingSorted_;                // the same pairs, sorted, to look them up
  std::vector<Pair> now_, nowSorted_;               // the step being collected
  std::vector<std::pair<Vector3, Vector3>> where_;  // point and normal (towards a) per pair
  struct Event {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
    Ref<Collider> self;
    Ref<Collider> other;
    Vector3 point, normal;
  };
  std::vector<Event> events_;
  std::vector<Event> delivering_;                   // the events being handed out
  std::vector<Ref<Component>> listenerComponents_;  // a copy: a handler may add components
};

/// Creates the physics world for `engine`, adds it to the frame loop and provides it as a
/// service; the caller keeps it for as long as the engine runs.
std::unique_ptr<PhysicsWorld> InstallPhysics(Engine& engine, PhysicsSettings settings = {});

}  // namespace gb
