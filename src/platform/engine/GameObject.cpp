/*
 * Keeps the components of an object tree in step with which objects are active. An object is
 * active only while its own flag and those of its ancestors are set, so SetActive compares that
 * state before and after, then walks down the subtree and has the engine wake or put to sleep the
 * components. Nothing is woken or put to sleep before the scene is loaded.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LiveSetVersion.h"
#include "platform/engine/Scene.h"

namespace gb {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() {
  // Children are destroyed together with their parent; detach so no dangling links remain.
  transform_.detachFromParent();
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
  LiveSetVersion::Bump();
}

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes: under a hidden parent it is false both before and after, so no
  // component is told.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  LiveSetVersion::Bump();
  onHierarchyActivityMaybeChanged(wasActive);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  assert(component && "AddComponent needs a component.");
  assert(!component->owner_ && "That component already belongs to an object.");
  component->owner_ = this;
  // typeid of the dereferenced pointer gives the component's real class, not Component.
  if (!component->classInfo_) component->classInfo_ = engine().registry().Find(typeid(*component));
  // A registered class knows its passes; a component of any other made elsewhere than
  // AddComponent<T> keeps every pass.
  if (component->classInfo_) component->framePasses_ = component->classInfo_->framePasses;
  Component& added = *component;
  components_.push_back(std::move(component));
  LiveSetVersion::Bump();
  if (scene_->isLoaded() && activeInHierarchy()) engine().Wake(added);
  return added;
}

void GameObject::onHierarchyActivityMaybeChanged(bool wasActiveInHierarchy) {
  if (!scene_->isLoaded()) return;
  bool isActive = activeInHierarchy();
  if (isActive == wasActiveInHierarchy) return;
  if (isActive)
    notifyActivated();
  else
    notifyDeactivated();
}

void GameObject::notifyActivated() {
  // A child hidden by its own flag stays asleep, with all below it, when its parent is shown.
  if (!activeSelf_) return;
  // Index loops: a component's Awake may add components to its own object.
  for (size_t i = 0; i < components_.size() && activeInHierarchy(); ++i)
    engine().Wake(*components_[i]);
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().notifyActivated();
}

void GameObject::notifyDeactivated() {
  for (size_t i = 0; i < components_.size(); ++i) engine().Sleep(*components_[i]);
  for (size_t i = 0; i < transform_.children().size(); ++i) {
    GameObject& child = transform_.children()[i]->gameObject();
    // A child hidden by its own flag was inactive already, so its subtree has nothing to put to
    // sleep.
    if (child.activeSelf_) child.notifyDeactivated();
  }
}

}  // namespace gb
