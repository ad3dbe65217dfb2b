// The Instance accessor of the scene controllers: a cached reference that, when empty or its
// object was destroyed, looks the controller up in the loaded scene and caches it.
#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/LiveSetVersion.h"
#include "platform/engine/Ref.h"

namespace gb {

/// When a lookup last found nothing: the engine, its active scene and the live set's version.
struct SceneLookupMiss {
  const Engine* engine = nullptr;
  const Scene* scene = nullptr;
  uint64_t structure = 0;

  static SceneLookupMiss Now(Engine& engine) {
    return {&engine, &engine.activeScene(), LiveSetVersion::current()};
  }
  bool operator==(const SceneLookupMiss&) const = default;
};

template <class T>
T* FindSceneInstance(Ref<T>& cache) {
  if (cache || !Engine::HasCurrent()) return cache.get();
  // The vehicles ask for every mode's controller each physics step, and in a scene without it
  // the search walks every object: a miss holds until an object or component comes, goes or is
  // switched on or off.
  static SceneLookupMiss miss;
  Engine& engine = Engine::Current();
  SceneLookupMiss now = SceneLookupMiss::Now(engine);
  if (now == miss) return nullptr;
  cache = engine.FindObjectOfType<T>();
  if (!cache) miss = now;
  return cache.get();
}

}  // namespace gb
