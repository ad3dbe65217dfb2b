#include "platform/ui/EventSystem.h"

#include "platform/ui/Button.h"

namespace gb {

std::string EventSystem::Press(Button& button) {
  GameObject& object = button.gameObject();
  if (!object.activeInHierarchy()) return "'" + object.name + "' is hidden";
  if (!button.enabled()) return "the button of '" + object.name + "' is disabled";
  if (!button.interactable) return "'" + object.name + "' is not interactable";
  currentSelectedGameObject = &object;
  button.Click();
  return {};
}

}  // namespace gb
