#include "app/FocusPause.h"

#include <variant>

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace gb {
namespace {

/// The call pauses a controller that is running now.
bool PausesARunningController(const BoundCall& call) {
  Component* target = call.target.get();
  if (!target || !call.operation || call.operation->name != "Pause") return false;
  const ClassInfo* info = target->classInfo();
  const FieldBinding* flag = info ? info->FindField("isPause") : nullptr;
  if (!flag) return false;
  Value paused = flag->get(target, std::nullopt);
  return std::holds_alternative<bool>(paused) && !std::get<bool>(paused);
}

}  // namespace

bool PauseRunningLevel(Engine& engine) {
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    Button* button = object->GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
    for (const BoundCall& call : button->onClick) {
      if (!PausesARunningController(call)) continue;
      if (EventSystem* events = engine.FindObjectOfType<EventSystem>())
        events->Press(*button);
      else
        button->Click();
      return true;
    }
  }
  return false;
}

}  // namespace gb
