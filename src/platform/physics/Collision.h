// What a component hears in OnCollisionEnter: the collider it touched, that collider's object
// (for its tag and name) and body, and how hard the two met.
#pragma once

#include "platform/engine/Math.h"

namespace gb {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body, null for scenery
  Vector3 point{};                   ///< a contact point, world space
  Vector3 normal{};                  ///< from the other object towards this one
  Vector3 relativeVelocity{};        ///< this body's velocity minus the other's (m/s)
};

}  // namespace gb
