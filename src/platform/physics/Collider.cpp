/*
 * Ties a collider to the engine's physics world while it is enabled, and finds its body by
 * climbing the hierarchy.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace gb {

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled body is passed over, so an active one higher up can take the collider.
  for (Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->Register(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->Unregister(*this);
}

}  // namespace gb
