// The shape of a game object for the physics world. Colliders on an object with a Rigidbody (or
// under one) move with that body; colliders elsewhere are static scenery. A trigger collider
// pushes nothing and only reports what enters, stays in and leaves it.
#pragma once

#include <memory>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCollisionShape;

namespace gb {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  /// Offset of the shape from the object's origin, in the object's local axes (metres).
  Vector3 center{};
  /// Tyre grip of the surface, μ: 1.0 dry new asphalt, 0.5 wet, 0.35 gravel, 0.1 ice.
  float friction = 1.0f;

  /// The grip of the surface at a point on it (world space); one value for most shapes.
  virtual float frictionAt(Vector3 /*point*/) const { return friction; }

  /// The body this collider moves with, or null for scenery.
  Rigidbody* attachedRigidbody() const;

  /// The shape for the physics world, scaled by the object's world scale; null when the
  /// collider's data describes no shape (an empty mesh).
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
  /// Shapes that only scenery may use (triangle meshes, heightfields) answer false.
  virtual bool canMove() const { return true; }

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void BindCollider(ClassBinder<T>& b) {
    b.field("isTrigger", &T::isTrigger);
    b.field("center", &T::center);
    b.field("friction", &T::friction);
  }
};

}  // namespace gb
