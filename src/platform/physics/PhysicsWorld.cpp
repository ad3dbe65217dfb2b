#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletBlockPool.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

namespace gb {

namespace {

// Who meets whom. Kinematic bodies (a frozen vehicle) still meet triggers and moving bodies, so
// a parking bay keeps seeing the vehicle that stopped in it.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamicMask = btBroadphaseProxy::AllFilter;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;

/// Contacts closer than this count as touching (m); Bullet keeps points a little apart too.
constexpr float kTouchDistance = 0.01f;

/// How long a body set down at rest must stay still before it sleeps (s). Longer than free fall
/// takes to pass Bullet's sleeping speed (0.8 m/s, 0.08 s), so a body let go in the air is
/// falling too fast to sleep by then and keeps falling.
constexpr btScalar kSettleSeconds = 0.2f;

Rigidbody* BodyOf(const Collider& collider) { return collider.attachedRigidbody(); }

}  // namespace

/// Bullet's dispatcher, which also leaves out a sleeping body against fixed scenery: neither
/// moves, so their contact stays as it was (Bullet itself skips such a pair only when both sides
/// sleep, and scenery never does). A cone at rest on the ground then costs nothing until something
/// wakes it.
class RestingPairsDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((Resting(*a) && Scenery(*b)) || (Resting(*b) && Scenery(*a))) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  // Kinematic bodies count as static to Bullet, but they move: a platform rising under a cone
  // has to wake it.
  static bool Scenery(const btCollisionObject& o) {
    return o.isStaticObject() && !o.isKinematicObject();
  }
  static bool Resting(const btCollisionObject& o) {
    return o.getActivationState() == ISLAND_SLEEPING && !o.isStaticOrKinematicObject();
  }
};

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  RestingPairsDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  explicit Bullet(Vector3 gravity) {
    world.setGravity(ToBt(gravity));
    // A sleeping body's bounds stand still with it: they are worked out when it falls asleep
    // (PullTransforms) instead of every step.
    world.setForceUpdateAllAabbs(false);
  }
};

struct PhysicsWorld::Record {
  Rigidbody* rigidbody = nullptr;  // the moving body, null for scenery and for triggers
  Rigidbody* follows = nullptr;    // a trigger under a body rides along with it
  std::vector<Collider*> colliders;
  bool compound = false;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the last one is the object's shape
  std::unique_ptr<btCollisionObject> object;
  Vector3 comOffset{};   // body: centre of mass, object-local
  Vector3 shapeLocal{};  // scenery: the shape's origin relative to the object
  Vector3 lastPosition{};
  Quaternion lastRotation{};
  bool awake = true;  // body: awake at the end of the last step

  btRigidBody* body() const { return static_cast<btRigidBody*>(object.get()); }
  GameObject& owner() const {
    return rigidbody ? rigidbody->gameObject() : colliders.front()->gameObject();
  }
  Collider* ColliderAt(int index) const {
    if (compound && index >= 0 && static_cast<size_t>(index) < colliders.size())
      return colliders[index];
    return colliders.empty() ? nullptr : colliders.front();
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : engine_(engine), settings_(settings) {
  assert(settings.substep > 0 && "The physics substep must be positive.");
  InstallBulletBlockPool();
  bullet_ = std::make_unique<Bullet>(settings_.gravity);
  // Room for a busy moment of a course from the start, so the steps need not grow the lists.
  constexpr size_t kPairs = 64;
  for (auto* pairs : {&touching_, &touchingSorted_, &now_, &nowSorted_}) pairs->reserve(kPairs);
  where_.reserve(kPairs);
  events_.reserve(2 * kPairs);
  delivering_.reserve(2 * kPairs);
}

PhysicsWorld::~PhysicsWorld() {
  // Destroyed before the engine: the engine stops stepping it and components stop finding it.
  engine_.RemoveSystem(*this);
  if (engine_.services().Find<PhysicsWorld>() == this)
    engine_.services().Provide<PhysicsWorld>(nullptr);
  Teardown();
  for (Rigidbody* body : bodies_) body->body_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.services().Find<PhysicsWorld>(); }

void PhysicsWorld::setSubstep(double seconds) {
  assert(seconds > 0 && "The physics substep must be positive.");
  settings_.substep = seconds;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bullet_->world; }

void PhysicsWorld::OnSceneLoaded(Scene&) {
  // A fresh Bullet world per scene: no manifolds, solver seeds or pair caches carry over, so a
  // level plays the same however it was reached.
  Teardown();
  bullet_ = std::make_unique<Bullet>(settings_.gravity);
  touching_.clear();
  touchingSorted_.clear();
  dirty_ = true;
}

int PhysicsWorld::AddSubstepHook(SubstepHook hook) {
  hooks_.emplace_back(++nextHookId_, std::move(hook));
  return nextHookId_;
}

void PhysicsWorld::RemoveSubstepHook(int id) {
  std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

void PhysicsWorld::Register(Collider& collider) {
  colliders_.push_back(&collider);
  Teardown();
}

void PhysicsWorld::Unregister(Collider& collider) {
  std::erase(colliders_, &collider);
  std::erase_if(touching_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
  std::erase_if(touchingSorted_,
                [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
  Teardown();
}

void PhysicsWorld::Register(Rigidbody& body) {
  bodies_.push_back(&body);
  Teardown();
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  Teardown();
  std::erase(bodies_, &body);
}

void PhysicsWorld::Teardown() {
  // Bodies keep their motion in the component, so a rebuild (a collider switched off, an object
  // hidden) does not stop a moving vehicle.
  for (auto& record : records_) {
    if (record->rigidbody) {
      Rigidbody& rb = *record->rigidbody;
      rb.velocity_ = FromBt(record->body()->getLinearVelocity());
      rb.angularVelocity_ = FromBt(record->body()->getAngularVelocity());
      rb.body_ = nullptr;
    }
    if (bullet_) {
      if (record->rigidbody)
        bullet_->world.removeRigidBody(record->body());
      else
        bullet_->world.removeCollisionObject(record->object.get());
    }
  }
  records_.clear();
  dirty_ = true;
}

void PhysicsWorld::Sync() {
  if (dirty_) Build();
}

void PhysicsWorld::Build() {
  dirty_ = false;
  for (Rigidbody* body : bodies_) {
    std::vector<Collider*> shapes;
    for (Collider* c : colliders_)
      if (!c->isTrigger && c->canMove() && BodyOf(*c) == body) shapes.push_back(c);
    BuildRecord(body, std::move(shapes), false);
  }
  for (Collider* c : colliders_) {
    Rigidbody* body = BodyOf(*c);
    if (c->isTrigger)
      BuildRecord(nullptr, {c}, true);
    else if (!body || !c->canMove())
      BuildRecord(nullptr, {c}, false);
  }
}

void PhysicsWorld::BuildRecord(Rigidbody* rb, std::vector<Collider*> colliders, bool trigger) {
  auto record = std::make_unique<Record>();
  record->rigidbody = rb;
  record->colliders = std::move(colliders);
  if (trigger) record->follows = BodyOf(*record->colliders.front());
  Transform& frame = record->owner().transform();
  Vector3 position = frame.position();
  Quaternion rotation = frame.rotation();
  record->lastPosition = position;
  record->lastRotation = rotation;

  if (rb) {
    // A body's shape is a compound of its colliders around the centre of mass.
    record->compound = true;
    record->comOffset = rb->centerOfMass;
    auto compound = std::make_unique<btCompoundShape>();
    Quaternion toLocal = rotation.inverse();
    for (Collider* c : record->colliders) {
      Transform& t = c->transform();
      Vector3 scale = t.lossyScale();
      auto shape = c->MakeShape(scale);
      if (!shape) shape = std::make_unique<btEmptyShape>();
      Vector3 local = toLocal * (t.position() - position) +
                      toLocal * (t.rotation() * Vector3::Scale(c->center, scale));
      compound->addChildShape(ToBt(local - rb->centerOfMass, toLocal * t.rotation()), shape.get());
      record->shapes.push_back(std::move(shape));
    }
    bool kinematic = rb->isKinematic;
    float mass = kinematic ? 0.0f : std::max(rb->mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic && compound->getNumChildShapes() > 0)
      compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = ToBt(position + rotation * rb->centerOfMass, rotation);
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setActivationState(rb->sleepsAtRest ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    // A prop set down at rest (a course's cones) sleeps once it has stood still a moment, rather
    // than after Bullet's two seconds of stillness spent solving its contacts with the ground
    // every substep. A falling or moving one keeps Bullet's own clock.
    if (rb->sleepsAtRest && !kinematic && rb->velocity_ == Vector3{} &&
        rb->angularVelocity_ == Vector3{})
      body->setDeactivationTime(std::max(btScalar(0), gDeactivationTime - kSettleSeconds));
    if (kinematic)
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(rb->velocity_));
    body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(rb->angularVelocity_));
    // Against tunnelling: at 80 km/h a body moves 0.44 m per 0.02 s step, more than a wall is
    // thick.
    btVector3 low, high;
    compound->getAabb(btTransform::getIdentity(), low, high);
    btVector3 extent = (high - low) * 0.5f;
    float smallest = static_cast<float>(std::min({extent.x(), extent.y(), extent.z()}));
    if (smallest > 0 && compound->getNumChildShapes() > 0) {
      body->setCcdMotionThreshold(smallest * 0.5f);
      body->setCcdSweptSphereRadius(smallest * 0.4f);
    }
    record->shapes.push_back(std::move(compound));
    record->object = std::move(body);
    record->object->setUserPointer(record.get());
    bullet_->world.addRigidBody(record->body(), kinematic ? kKinematicGroup : kDynamicGroup,
                                kinematic ? kKinematicMask : kDynamicMask);
    if (!kinematic)
      record->body()->setGravity(rb->useGravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    rb->body_ = record->body();
    rb->builtKinematic_ = kinematic;
    rb->builtMass_ = rb->mass;
    rb->builtSleeps_ = rb->sleepsAtRest;
  } else {
    Collider& c = *record->colliders.front();
    Vector3 scale = frame.lossyScale();
    auto shape = c.MakeShape(scale);
    if (!shape) return;  // already reported by the collider
    Vector3 local = Vector3::Scale(c.center, scale);
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&c))
      local += Vector3::Scale(terrain->shapeOffset(), scale);
    record->shapeLocal = local;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(ToBt(position + rotation * local, rotation));
    object->setFriction(0.6f);
    if (trigger) {
      object->setCollisionFlags(object->getCollisionFlags() |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // A trigger on a moving body is swept along each step and must never fall asleep.
      object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    record->shapes.push_back(std::move(shape));
    record->object = std::move(object);
    record->object->setUserPointer(record.get());
    bullet_->world.addCollisionObject(record->object.get(), trigger ? kTriggerGroup : kStaticGroup,
                                      trigger ? kTriggerMask : kStaticMask);
  }
  records_.push_back(std::move(record));
}

void PhysicsWorld::ApplyKinematic(Record& record) {
  // Bullet keeps a body's broadphase group from when it was added, so a body that changes kind
  // leaves the world and comes back with its new mass, flags and group.
  Rigidbody& rb = *record.rigidbody;
  btRigidBody* body = record.body();
  bullet_->world.removeRigidBody(body);
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  if (rb.isKinematic) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(0, btVector3(0, 0, 0));
    bullet_->world.addRigidBody(body, kKinematicGroup, kKinematicMask);
  } else {
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    float mass = std::max(rb.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    bullet_->world.addRigidBody(body, kDynamicGroup, kDynamicMask);
    body->setGravity(rb.useGravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
  }
  body->forceActivationState(rb.sleepsAtRest ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  body->setDeactivationTime(0);
  body->clearForces();
  rb.builtKinematic_ = rb.isKinematic;
  rb.builtMass_ = rb.mass;
  rb.builtSleeps_ = rb.sleepsAtRest;
}

void PhysicsWorld::PushTransforms() {
  for (auto& record : records_) {
    Transform& t = record->owner().transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    if (Rigidbody* rb = record->rigidbody) {
      btRigidBody* body = record->body();
      if (rb->isKinematic != rb->builtKinematic_) ApplyKinematic(*record);
      if (!rb->isKinematic && rb->mass != rb->builtMass_) {
        float mass = std::max(rb->mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
        rb->builtMass_ = rb->mass;
      }
      if (rb->sleepsAtRest != rb->builtSleeps_) {
        body->forceActivationState(rb->sleepsAtRest ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        rb->builtSleeps_ = rb->sleepsAtRest;
      }
      if (!rb->isKinematic)
        body->setGravity(rb->useGravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
      bool movedByCode = !rb->written_ || !(position == rb->writtenPosition_) ||
                         !(rotation == rb->writtenRotation_);
      // Not on its first step: the body was just built where it stands.
      if (movedByCode && rb->written_ && rb->sleepsAtRest) body->activate(true);
      if (rb->isKinematic || movedByCode) {
        btTransform pose = ToBt(position + rotation * record->comOffset, rotation);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
      }
      rb->stepStartPosition_ = position;
      rb->stepStartRotation_ = rotation;
      rb->stepped_ = true;
    } else if (!(position == record->lastPosition) || !(rotation == record->lastRotation)) {
      record->object->setWorldTransform(ToBt(position + rotation * record->shapeLocal, rotation));
    }
    record->lastPosition = position;
    record->lastRotation = rotation;
  }
}

void PhysicsWorld::PullTransforms() {
  for (auto& record : records_) {
    Rigidbody* rb = record->rigidbody;
    if (!rb || rb->isKinematic) continue;
    if (!record->body()->isActive()) {
      // Asleep: the body has not moved since its pose was last written. Its bounds are brought
      // up to its resting pose once, as the step that integrated it last did not.
      if (record->awake) bullet_->world.updateSingleAabb(record->body());
      record->awake = false;
      if (rb->written_) continue;
    } else {
      record->awake = true;
    }
    const btTransform& pose = record->body()->getWorldTransform();
    Quaternion rotation = FromBt(pose.getRotation());
    Transform& t = rb->transform();
    t.setPosition(FromBt(pose.getOrigin()) - rotation * record->comOffset);
    t.setRotation(rotation);
    rb->writtenPosition_ = t.position();
    rb->writtenRotation_ = t.rotation();
    rb->written_ = true;
    record->lastPosition = rb->writtenPosition_;
    record->lastRotation = rb->writtenRotation_;
  }
}

void PhysicsWorld::FixedStep(double dt) {
  Sync();
  PushTransforms();
  int substeps = std::max(1, static_cast<int>(std::lround(dt / settings_.substep)));
  double h = dt / substeps;
  for (int i = 0; i < substeps; ++i) {
    for (auto& record : records_) {
      Rigidbody* rb = record->rigidbody;
      if (!rb || rb->isKinematic) continue;
      btRigidBody* body = record->body();
      if (rb->sleepsAtRest &&
          (!(rb->pendingForce_ == Vector3{}) || !(rb->pendingTorque_ == Vector3{}) ||
           !(rb->pendingAcceleration_ == Vector3{})))
        body->activate(true);
      // Drag as the game tunes it: each step the velocity loses drag × h of itself.
      btVector3 v = body->getLinearVelocity() * (1.0 / (1.0 + rb->drag * h));
      btVector3 w = body->getAngularVelocity() * (1.0 / (1.0 + rb->angularDrag * h));
      v += ToBt(rb->pendingForce_ / std::max(rb->mass, 1e-3f) + rb->pendingAcceleration_) * h;
      w += body->getInvInertiaTensorWorld() * ToBt(rb->pendingTorque_) * h;
      body->setLinearVelocity(v);
      body->setAngularVelocity(w);
    }
    for (auto& [id, hook] : hooks_) hook(h);
    bullet_->world.stepSimulation(h, 0, h);
    // Triggers riding on a body keep up with it substep by substep.
    for (auto& record : records_) {
      if (!record->follows || !record->follows->body_) continue;
      btTransform bodyPose = record->follows->body_->getWorldTransform();
      Collider& c = *record->colliders.front();
      Quaternion bodyRotation = FromBt(bodyPose.getRotation());
      Vector3 origin = FromBt(bodyPose.getOrigin()) - bodyRotation * record->follows->centerOfMass;
      // The trigger keeps its pose relative to the body from the start of the step.
      Transform& bodyT = record->follows->transform();
      Quaternion toLocal = bodyT.rotation().inverse();
      Vector3 rel = toLocal * (c.transform().position() - bodyT.position());
      Quaternion relRot = toLocal * c.transform().rotation();
      record->object->setWorldTransform(
          ToBt(origin + bodyRotation * (rel + relRot * record->shapeLocal), bodyRotation * relRot));
    }
  }
  for (Rigidbody* rb : bodies_) {
    rb->pendingForce_ = rb->pendingTorque_ = rb->pendingAcceleration_ = {};
  }
  PullTransforms();
  CollectContacts();
  Deliver();
}

void PhysicsWorld::CollectContacts() {
  std::vector<Pair>& now = now_;
  std::vector<std::pair<Vector3, Vector3>>& where = where_;
  now.clear();
  nowSorted_.clear();
  where.clear();
  auto contains = [](const std::vector<Pair>& sorted, const Pair& p) {
    return std::binary_search(sorted.begin(), sorted.end(), p);
  };
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    int closest = -1;
    for (int p = 0; p < manifold->getNumContacts(); ++p)
      if (manifold->getContactPoint(p).getDistance() <= kTouchDistance &&
          (closest < 0 || manifold->getContactPoint(p).getDistance() <
                              manifold->getContactPoint(closest).getDistance()))
        closest = p;
    if (closest < 0) continue;
    const btManifoldPoint& point = manifold->getContactPoint(closest);
    auto* r0 = static_cast<Record*>(manifold->getBody0()->getUserPointer());
    auto* r1 = static_cast<Record*>(manifold->getBody1()->getUserPointer());
    if (!r0 || !r1) continue;
    Collider* a = r0->ColliderAt(point.m_index0);
    Collider* b = r1->ColliderAt(point.m_index1);
    if (!a || !b || a == b) continue;
    Vector3 normal = FromBt(point.m_normalWorldOnB);  // points from b towards a
    if (b < a) {
      std::swap(a, b);
      normal = -normal;
    }
    Pair pair{a, b, a->isTrigger || b->isTrigger};
    auto at = std::lower_bound(nowSorted_.begin(), nowSorted_.end(), pair);
    if (at != nowSorted_.end() && !(pair < *at)) continue;
    nowSorted_.insert(at, pair);
    now.push_back(pair);
    where.emplace_back(FromBt(point.getPositionWorldOnB()), normal);
  }
  events_.clear();
  for (size_t i = 0; i < now.size(); ++i) {
    const Pair& p = now[i];
    bool was = contains(touchingSorted_, p);
    auto [point, normal] = where[i];
    if (p.trigger) {
      Event::Kind kind = was ? Event::TriggerStay : Event::TriggerEnter;
      events_.push_back({kind, p.a, p.b, point, normal});
      events_.push_back({kind, p.b, p.a, point, -normal});
    } else if (!was) {
      events_.push_back({Event::CollisionEnter, p.a, p.b, point, normal});
      events_.push_back({Event::CollisionEnter, p.b, p.a, point, -normal});
    }
  }
  for (const Pair& p : touching_) {
    if (p.trigger && !contains(nowSorted_, p)) {
      events_.push_back({Event::TriggerExit, p.a, p.b, {}, {}});
      events_.push_back({Event::TriggerExit, p.b, p.a, {}, {}});
    }
  }
  std::swap(touching_, now_);
  std::swap(touchingSorted_, nowSorted_);
}

void PhysicsWorld::Deliver() {
  // Handlers may hide objects or switch colliders off, which rebuilds the world: the events were
  // taken first, and each one checks that both sides still exist.
  std::swap(delivering_, events_);
  events_.clear();
  for (const Event& e : delivering_) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    if (!self || !other) continue;
    std::array<GameObject*, 2> listeners{&self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
      listeners[1] = &rb->gameObject();
    Collision collision;
    if (e.kind == Event::CollisionEnter) {
      collision.collider = other;
      collision.gameObject = &other->gameObject();
      collision.rigidbody = other->attachedRigidbody();
      collision.point = e.point;
      collision.normal = e.normal;
      Rigidbody* mine = self->attachedRigidbody();
      Vector3 vSelf = mine ? mine->velocity() : Vector3{};
      Vector3 vOther = collision.rigidbody ? collision.rigidbody->velocity() : Vector3{};
      collision.relativeVelocity = vSelf - vOther;
    }
    for (GameObject* object : listeners) {
      if (!object) break;
      Ref<GameObject> alive(object);
      // Copy the list: a handler may add components.
      std::vector<Ref<Component>>& components = listenerComponents_;
      components.clear();
      for (auto& c : object->components()) components.emplace_back(c.get());
      for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !e.other.get()) continue;
        try {
          switch (e.kind) {
            case Event::TriggerEnter:
              c->OnTriggerEnter(*other);
              break;
            case Event::TriggerStay:
              c->OnTriggerStay(*other);
              break;
            case Event::TriggerExit:
              c->OnTriggerExit(*other);
              break;
            case Event::CollisionEnter:
              c->OnCollisionEnter(collision);
              break;
          }
        } catch (const std::exception& ex) {
          log::error(std::string("contact event on '") + object->name + "' failed: " + ex.what());
        }
      }
      if (!alive) break;
    }
  }
}

namespace {

/// The nearest crossing of a ray with a box or sphere, worked out exactly. Bullet finds ray hits
/// on convex shapes by an iterative cast that loses precision on large shapes: on a 4 km road
/// box it reported the top 0.3-0.6 m too high, or no hit at all, a metre from where it was exact.
struct ExactRay {
  btVector3 from, to;
  btScalar fraction = 1;
  btVector3 normal{0, 1, 0};
  int child = -1;

  /// Returns false when the shape is of a kind this does not solve (Bullet's own test then runs).
  bool Test(const btCollisionShape* shape, const btTransform& pose, int index = -1) {
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        Box(*static_cast<const btBoxShape*>(shape), pose, index);
        return true;
      case SPHERE_SHAPE_PROXYTYPE:
        Sphere(*static_cast<const btSphereShape*>(shape), pose, index);
        return true;
      case COMPOUND_SHAPE_PROXYTYPE: {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
          int type = compound->getChildShape(i)->getShapeType();
          if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return false;
        }
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
          Test(compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        return true;
      }
      default:
        return false;
    }
  }

  void Box(const btBoxShape& box, const btTransform& pose, int index) {
    // Slabs in the box's own axes; the margin is part of the box's surface.
    btTransform inverse = pose.inverse();
    btVector3 a = inverse * from, d = inverse * to - a;
    btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(d[k]) < btScalar(1e-12)) {
        if (a[k] < -half[k] || a[k] > half[k]) return;
        continue;
      }
      btScalar t0 = (-half[k] - a[k]) / d[k], t1 = (half[k] - a[k]) / d[k];
      btScalar face = -1;
      if (t0 > t1) {
        std::swap(t0, t1);
        face = 1;
      }
      if (t0 > enter) {
        enter = t0;
        axis = k;
        sign = face;
      }
      leave = std::min(leave, t1);
      if (enter > leave) return;
    }
    if (axis < 0) return;  // the ray starts inside: no surface crossed on the way in
    btVector3 face(0, 0, 0);
    face[axis] = sign;
    Keep(enter, pose.getBasis() * face, index);
  }

  void Sphere(const btSphereShape& sphere, const btTransform& pose, int index) {
    btVector3 c = pose.getOrigin(), d = to - from, m = from - c;
    btScalar r = sphere.getRadius();
    btScalar a = d.length2(), b = m.dot(d), q = m.length2() - r * r;
    if (q <= 0 || a <= 0) return;  // starts inside
    btScalar disc = b * b - a * q;
    if (disc < 0) return;
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return;
    Keep(t, (m + d * t).normalized(), index);
  }

  void Keep(btScalar t, const btVector3& n, int index) {
    if (t >= fraction) return;
    fraction = t;
    normal = n;
    child = index;
  }
};

/// Wheel and test rays: they pass through triggers (a bay under the vehicle must not lift it off
/// the road) and through the body that casts them. Boxes and spheres are solved exactly here and
/// kept from Bullet's iterative test; other shapes (meshes, terrain, capsules) go to Bullet.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, RayFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {
    exact.from = from;
    exact.to = to;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.hitTriggers &&
        (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return false;
    if (filter.ignore && object == static_cast<const btCollisionObject*>(filter.ignore->body()))
      return false;
    btScalar before = exact.fraction;
    if (!exact.Test(object->getCollisionShape(), object->getWorldTransform())) return true;
    if (exact.fraction < before) exactObject = object;
    return false;
  }
  RayFilter filter;
  mutable ExactRay exact;
  mutable const btCollisionObject* exactObject = nullptr;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           RayFilter filter) {
  Sync();
  Vector3 dir = direction.normalized();
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * maxDistance);
  FilteredRay ray(from, to, filter);
  bullet_->world.rayTest(from, to, ray);
  const btCollisionObject* object = ray.hasHit() ? ray.m_collisionObject : nullptr;
  btScalar fraction = ray.hasHit() ? ray.m_closestHitFraction : 1;
  btVector3 normal = ray.m_hitNormalWorld;
  int child = -1;
  if (ray.exactObject && ray.exact.fraction <= fraction) {
    object = ray.exactObject;
    fraction = ray.exact.fraction;
    normal = ray.exact.normal;
    child = ray.exact.child;
  }
  if (!object) return false;
  auto* record = static_cast<Record*>(object->getUserPointer());
  hit.point = origin + dir * (static_cast<float>(fraction) * maxDistance);
  hit.normal = FromBt(normal).normalized();
  hit.distance = static_cast<float>(fraction) * maxDistance;
  hit.collider = record ? record->ColliderAt(child) : nullptr;
  hit.rigidbody = record ? record->rigidbody : nullptr;
  return true;
}

std::unique_ptr<PhysicsWorld> InstallPhysics(Engine& engine, PhysicsSettings settings) {
  auto world = std::make_unique<PhysicsWorld>(engine, settings);
  engine.AddSystem(*world);
  engine.services().Provide<PhysicsWorld>(world.get());
  return world;
}

}  // namespace gb
