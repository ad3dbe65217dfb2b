// Where a game object stands: local position, rotation and scale relative to its parent, and the
// parent/child links of the hierarchy. World values are worked out from the chain of parents.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace gb {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale = Vector3::one();

  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 worldOffset) { setPosition(position() + worldOffset); }
  void Rotate(Vector3 eulerDegrees) {
    localRotation = localRotation * Quaternion::Euler(eulerDegrees);
  }
  void LookAt(Vector3 worldTarget);

  Transform* parent() const { return parent_; }
  /// Re-parents this transform; with worldPositionStays the world pose is kept, otherwise the
  /// local values are kept. A null parent makes it a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  /// The first descendant (depth-first) with that name, or a slash path of names ("Panel/Bar").
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class GameObject;
  friend class Scene;
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace gb
