#include "app/FocusPause.h"

#include "core/ModeControllers.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace gb {
namespace {

/// The call is the pause of `running`, the mode controller of the loaded scene.
bool PausesController(const BoundCall& call, const ModeController& running) {
  auto* target = dynamic_cast<const ModeController*>(call.target.get());
  return target == &running && call.operation && call.operation->name == "Pause";
}

}  // namespace

bool PauseRunningLevel(Engine& engine) {
  const ModeControllers* modes = engine.services().Find<ModeControllers>();
  const ModeController* running = modes ? modes->Running() : nullptr;
  // Paused already, or over: the level's own panel stays in front.
  if (!running || running->Paused()) return false;
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    Button* button = object->GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
    for (const BoundCall& call : button->onClick) {
      if (!PausesController(call, *running)) continue;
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
