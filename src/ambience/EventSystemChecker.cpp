#include "ambience/EventSystemChecker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"

namespace gb {

void EventSystemChecker::Awake() {
  // A hidden event system still counts: the scene shows it when it wants input.
  if (engine().FindObjectOfType<EventSystem>(true)) return;
  scene().CreateObject("EventSystem").AddComponent<EventSystem>();
}

}  // namespace gb
