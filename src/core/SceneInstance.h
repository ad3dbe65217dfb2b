// The Instance accessor of the scene controllers: a cached reference that, when empty or its
// object was destroyed, looks the controller up in the loaded scene and caches it.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace gb {

template <class T>
T* FindSceneInstance(Ref<T>& cache) {
  if (!cache && Engine::HasCurrent()) cache = Engine::Current().FindObjectOfType<T>();
  return cache.get();
}

}  // namespace gb
