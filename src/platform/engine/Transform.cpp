/*
 * Works out world poses by walking up parent_ to the root on each call, with no cached result, and
 * turns world values written to it into local ones. The parent pointer and the parent's children_
 * list describe the same link, so they are changed together. Re-parenting also bumps
 * LiveSetVersion and tells the owning object, once the new links are in place.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/LiveSetVersion.h"

namespace gb {

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  // Scales multiply per axis and ignore rotation, so the skew of a turned child under an unevenly
  // scaled parent is not represented.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale first, then rotate, then move: unrotated at (10, 0, 0) with scale 2, local (1, 0, 0)
  // gives (12, 0, 0).
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 scale = lossyScale();
  Vector3 unrotated = rotation().inverse() * (world - position());
  // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
  auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
  Vector3 d = (worldTarget - position()).normalized();
  if (d == Vector3::zero()) return;
  float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  // Pitch is negated so that a target above gives a negative angle: straight up is -90. The clamp
  // keeps a rounding error past 1 from turning asin into NaN.
  float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  setRotation(Quaternion::Euler(pitch, yaw, 0));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  LiveSetVersion::Bump();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  assert(parent != this && "A transform cannot be its own parent.");
  assert(!(parent && parent->IsChildOf(*this)) && "SetParent would make a loop in the hierarchy.");
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  // Pose and activity are read before the links change, as both can depend on the old parent.
  bool wasActive = owner_->activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  LiveSetVersion::Bump();
  // Only position and rotation are restored. localScale stays, so a child of scale 1 moved under a
  // parent of scale 2 doubles in size.
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  owner_->onHierarchyActivityMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  assert(index >= 0 && index < childCount() && "GetChild index is out of range.");
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  // Each path part may match at any depth below the previous one. Only the first match is
  // followed, with no second try if the rest is missing under it.
  if (slash != std::string_view::npos) {
    Transform* first = Find(nameOrPath.substr(0, slash));
    return first ? first->Find(nameOrPath.substr(slash + 1)) : nullptr;
  }
  for (Transform* child : children_) {
    if (child->gameObject().name == nameOrPath) return child;
  }
  // Direct children were all checked first, so a near match wins over one deeper in an earlier
  // sibling.
  for (Transform* child : children_) {
    if (Transform* found = child->Find(nameOrPath)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace gb
