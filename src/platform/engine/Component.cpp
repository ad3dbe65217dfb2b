/*
 * Gives a component its way to the object, scene and engine it belongs to, and passes timed work
 * to the engine's scheduler. Each of these paths starts at the owner pointer, so a component must
 * be attached before it uses them. Enabling is the exception: the flag can change without an
 * owner, and the engine is told only when the object is live.
 */
#include "platform/engine/Component.h"

#include <cassert>

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveSetVersion.h"
#include "platform/engine/Scene.h"

namespace gb {

GameObject& Component::gameObject() const {
  assert(owner_ && "This component is not attached to an object yet.");
  return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }
Scene& Component::scene() const { return gameObject().scene(); }
Engine& Component::engine() const { return gameObject().engine(); }
const Time& Component::time() const { return engine().time(); }

std::string_view Component::className() const {
  return classInfo_ ? std::string_view(classInfo_->name) : std::string_view("(unregistered)");
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Bumped before the early return, so a flag changed on an inactive or unattached component
  // counts too.
  LiveSetVersion::Bump();
  // The owner test has to come first, as the other two go through that pointer.
  if (!owner_ || !owner_->scene().isLoaded() || !owner_->activeInHierarchy()) return;
  if (enabled)
    engine().Wake(*this);
  else
    engine().Disable(*this);
}

// Turns false as soon as destruction is requested, even while the component is still attached and
// enabled.
bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !destroyRequested_ && owner_->activeInHierarchy();
}

CoroutineId Component::StartCoroutine(Routine routine) {
  return engine().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) { engine().scheduler().Stop(id); }
void Component::StopAllCoroutines() { engine().scheduler().StopAll(*this); }

// The rate of -1 marks a call that doesn't repeat; InvokeRepeating asserts a rate above zero, so
// the two can't be confused.
void Component::Invoke(std::string_view operation, double delay) {
  engine().scheduler().Invoke(*this, operation, delay, -1.0);
}

void Component::InvokeRepeating(std::string_view operation, double delay, double repeatRate) {
  assert(repeatRate > 0 && "InvokeRepeating needs a positive repeat rate.");
  engine().scheduler().Invoke(*this, operation, delay, repeatRate);
}

void Component::CancelInvoke() { engine().scheduler().CancelInvoke(*this, {}); }
void Component::CancelInvoke(std::string_view operation) {
  engine().scheduler().CancelInvoke(*this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
  return engine().scheduler().IsInvoking(*this, operation);
}

}  // namespace gb
