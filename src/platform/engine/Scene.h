// One loaded scene: the objects it owns, in creation order. The engine keeps two: the active
// scene, replaced whole by every scene load, and the scene of objects that survive loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace gb {

class Engine;

class Scene {
 public:
  /// The build index of the scene that holds the objects surviving scene loads.
  static constexpr int kSurvivorsIndex = -1;

  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  /// True once the scene took over: its objects have been woken and run each frame.
  bool isLoaded() const { return loaded_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// A copy of `original` and its children, components and field values; references inside the
  /// copied hierarchy point at the copies.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Marks for destruction at the end of the frame; until then the object still exists.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  /// The first object (creation order) with that name; a path "Panel/Bar" starts at any object
  /// named Panel and walks down its children.
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& object : objects_)
      if (includeInactive || object->activeInHierarchy())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  friend class GameObject;
  /// The scene takes over: every active object is woken (Awake, OnEnable) in creation order.
  void Activate();
  /// The scene gives way: every component hears OnDisable and OnDestroy, in creation order.
  void Unload();
  void FlushDestroys();
  /// Hands `object` and its children to `destination` (for objects that survive scene loads).
  void MoveTo(GameObject& object, Scene& destination);
  void EraseSubtree(GameObject& root);
  void DestroyNow(GameObject& root);

  Engine* engine_;
  int buildIndex_;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
};

}  // namespace gb
