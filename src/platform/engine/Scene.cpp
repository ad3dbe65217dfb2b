/*
 * Owns a scene's game objects from creation to destruction. Activate wakes the roots and sets
 * loaded_, which from then on decides whether new copies are woken and destroyed components are
 * retired; Unload ends that. Destroy just marks and queues, and FlushDestroys later retires the
 * components and frees the objects. objects_ is kept in creation order, which searching, waking
 * and unloading follow.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LiveSetVersion.h"

namespace gb {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
  Unload();
  // Children first, so no object outlives the parent it points at.
  while (!objects_.empty()) objects_.pop_back();
  LiveSetVersion::Bump();
}

// The returned reference stays valid when objects_ grows, since the vector moves pointers, not
// objects. The order number comes from the engine, not the scene, so it can still be compared
// after MoveTo mixes objects of two scenes.
GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName)));
  object->creationOrder_ = engine_->nextCreationOrder();
  GameObject& created = *object;
  objects_.push_back(std::move(object));
  LiveSetVersion::Bump();
  if (parent) {
    assert(&parent->gameObject().scene() == this && "A parent must belong to the same scene.");
    created.transform_.parent_ = parent;
    parent->children_.push_back(&created.transform_);
  }
  return created;
}

// Copies in two passes: the first clones the tree and records in remap which copy stands for which
// original, the second rewrites the copies' references through it. One pass would not do, since a
// field may point at an object that is copied later.
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;
  // Build the copy inactive-silent: nothing wakes until every reference points at the copies.
  bool wasLoaded = std::exchange(loaded_, false);
  auto copyTree = [&](auto& self, const GameObject& from, Transform* into) -> GameObject& {
    GameObject& to = CreateObject(from.name, into);
    to.tag = from.tag;
    to.activeSelf_ = from.activeSelf_;
    LiveSetVersion::Bump();
    to.transform_.localPosition = from.transform_.localPosition;
    to.transform_.localRotation = from.transform_.localRotation;
    to.transform_.localScale = from.transform_.localScale;
    remap[&from] = &to;
    for (auto& component : from.components_) {
      assert(component->classInfo_ && "Only registered component classes can be copied.");
      auto copy = component->classInfo_->clone(*component);
      copy->classInfo_ = component->classInfo_;
      remap[component.get()] = copy.get();
      copies.emplace_back(component.get(), copy.get());
      to.AddComponent(std::move(copy));
    }
    for (Transform* child : from.transform_.children())
      self(self, child->gameObject(), &to.transform_);
    return to;
  };
  GameObject& root = copyTree(copyTree, original, parent);
  // Static fields belong to the class, not to the copy, so rewriting them would redirect the
  // originals too.
  for (auto& [from, to] : copies)
    for (auto& field : to->classInfo_->fields)
      if (!field.isStatic) field.remap(to, remap);
  loaded_ = wasLoaded;
  // The finished copy wakes from its root, but stays asleep in a scene that is not loaded or under
  // an inactive parent.
  if (loaded_ && root.activeInHierarchy()) root.notifyActivated();
  return root;
}

// Marks the whole subtree but queues just its top, as DestroyNow takes the children along. The
// mark turns a second call into a no-op and hides the object from the tag searches at once.
void Scene::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  auto mark = [](auto& self, GameObject& o) -> void {
    o.destroyRequested_ = true;
    for (Transform* child : o.transform_.children()) self(self, child->gameObject());
  };
  mark(mark, object);
  pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  LiveSetVersion::Bump();
  pendingComponents_.emplace_back(&component);
}

// For "Panel/Bar", first is "Panel", and "Bar" is looked up below it. If that Panel has no Bar,
// the search goes on to the next object named Panel. Without a slash, first is the whole text.
GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& object : objects_) {
    if (object->name != first || object->destroyRequested_) continue;
    GameObject* found = object.get();
    if (slash != std::string_view::npos) {
      Transform* t = object->transform_.Find(nameOrPath.substr(slash + 1));
      found = t ? &t->gameObject() : nullptr;
    }
    if (found && (includeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& object : objects_)
    if (object->tag == tag && object->activeInHierarchy() && !object->destroyRequested_)
      return object.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (auto& object : objects_)
    if (object->tag == tag && object->activeInHierarchy() && !object->destroyRequested_)
      found.push_back(object.get());
  return found;
}

void Scene::Activate() {
  loaded_ = true;
  // The roots as they stand now: an Awake may create objects (they wake as they are made), move
  // itself to the survivors (it still wakes, there), or destroy others, so the list cannot be
  // walked while it changes.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(objects_.size());
  for (auto& object : objects_)
    if (!object->transform_.parent()) roots.emplace_back(object.get());
  for (auto& ref : roots) {
    GameObject* object = ref.get();
    // An earlier Awake may have destroyed, parented or deactivated this root, so its state is
    // checked again just before waking it.
    if (object && !object->destroyRequested_ && !object->transform_.parent() && object->activeSelf_)
      object->notifyActivated();
  }
}

void Scene::Unload() {
  if (!loaded_) return;
  // Loops by index and reads the sizes afresh, so the walk survives a handler that adds objects.
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t j = 0; j < objects_[i]->components_.size(); ++j)
      engine_->Retire(*objects_[i]->components_[j]);
  loaded_ = false;
}

void Scene::FlushDestroys() {
  // Destroy calls made by OnDestroy land in the same flush.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // The queues are emptied into locals first, so a handler that calls Destroy fills fresh lists
    // for the next round instead of growing the ones being walked.
    auto objects = std::move(pendingObjects_);
    auto components = std::move(pendingComponents_);
    pendingObjects_.clear();
    pendingComponents_.clear();
    for (auto& ref : components) {
      Component* component = ref.get();
      if (!component) continue;
      GameObject& owner = component->gameObject();
      if (loaded_) engine_->Retire(*component);
      std::erase_if(owner.components_, [&](auto& c) { return c.get() == component; });
      LiveSetVersion::Bump();
    }
    for (auto& ref : objects)
      if (GameObject* object = ref.get()) DestroyNow(*object);
  }
}

// The subtree is retired before anything is freed, so handlers can still reach its other objects.
// Detaching then removes the parent's pointer to root, which would dangle after the erase.
void Scene::DestroyNow(GameObject& root) {
  if (loaded_) {
    auto retire = [&](auto& self, GameObject& o) -> void {
      for (auto& component : o.components_) engine_->Retire(*component);
      for (Transform* child : o.transform_.children()) self(self, child->gameObject());
    };
    retire(retire, root);
  }
  root.transform_.detachFromParent();
  EraseSubtree(root);
}

void Scene::EraseSubtree(GameObject& root) {
  // Collected before erasing, because the walk follows child pointers that die with the objects.
  std::unordered_set<const GameObject*> doomed;
  auto collect = [&](auto& self, const GameObject& o) -> void {
    doomed.insert(&o);
    for (Transform* child : o.transform_.children()) self(self, child->gameObject());
  };
  collect(collect, root);
  std::erase_if(objects_, [&](auto& o) { return doomed.count(o.get()) > 0; });
  LiveSetVersion::Bump();
}

void Scene::MoveTo(GameObject& object, Scene& destination) {
  assert(!object.transform_.parent() && "Only a root object can survive scene loads.");
  std::vector<GameObject*> subtree;
  auto collect = [&](auto& self, GameObject& o) -> void {
    subtree.push_back(&o);
    for (Transform* child : o.transform_.children()) self(self, child->gameObject());
  };
  collect(collect, object);
  // Ownership moves by pointer, so addresses and Refs stay valid. The slot left behind is empty
  // and is then erased.
  for (GameObject* o : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    assert(it != objects_.end() && "The object is not in this scene.");
    o->scene_ = &destination;
    destination.objects_.push_back(std::move(*it));
    objects_.erase(it);
  }
  // Keep the survivors in creation order, so they run in the order they were made.
  std::stable_sort(destination.objects_.begin(), destination.objects_.end(),
                   [](auto& a, auto& b) { return a->creationOrder_ < b->creationOrder_; });
  LiveSetVersion::Bump();
}

}  // namespace gb
