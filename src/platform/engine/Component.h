// A behaviour attached to a game object. The engine calls the lifecycle moments below in the
// frame order written down in docs/frame-order.md; a component overrides the ones it needs.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/FramePasses.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace gb {

class Collider;
class Engine;
class GameObject;
class Scene;
class Time;
class Transform;
struct ClassInfo;
struct Collision;

/// Identifies a running timed sequence, for StopCoroutine.
struct CoroutineId {
  int64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class Component {
 public:
  Component() = default;
  // A copy (Instantiate) is a new, unattached component with the same field values.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const;
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  /// The registered class of this component, or null for an unregistered one.
  const ClassInfo* classInfo() const { return classInfo_; }
  std::string_view className() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  LifetimeToken& lifetime() { return lifetime_; }

  // Lifecycle moments.
  virtual void Awake() {}      ///< once, when the object is first active in a loaded scene
  virtual void OnEnable() {}   ///< each time it becomes active and enabled
  virtual void OnDisable() {}  ///< each time it stops being active and enabled, and before destroy
  virtual void Start() {}      ///< once, at the start of its first frame while active and enabled
  virtual void FixedUpdate() {}  ///< every physics step, before the physics world steps
  virtual void Update() {}       ///< every frame
  virtual void LateUpdate() {}   ///< every frame, after updates, timed sequences and delayed calls
  virtual void OnGUI() {}        ///< the immediate-mode GUI pass
  virtual void OnDestroy() {}    ///< when it or its object is destroyed, or its scene replaced
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}

  // Timed sequences and delayed calls; all end with the component.
  CoroutineId StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();
  /// Calls the bound operation `operation` (no arguments) after `delay` seconds of scaled time.
  void Invoke(std::string_view operation, double delay);
  /// The same, then every `repeatRate` seconds until cancelled.
  void InvokeRepeating(std::string_view operation, double delay, double repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class BindingRegistry;
  friend class SceneLoader;

  GameObject* owner_ = nullptr;
  const ClassInfo* classInfo_ = nullptr;
  uint8_t framePasses_ = kEveryPass;  // the per-frame moments its class overrides (FramePasses.h)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable was called and OnDisable is owed
  bool destroyRequested_ = false;
  LifetimeToken lifetime_;
};

}  // namespace gb
