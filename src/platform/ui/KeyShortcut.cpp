/*
 * Each frame, turns a key from the list going down into one press of the Button on the same
 * object. OnEnable records the frame, and Update ignores keys during it.
 */
#include "platform/ui/KeyShortcut.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace gb {

void KeyShortcut::OnEnable() { shownFrame_ = time().frameCount(); }

void KeyShortcut::Update() {
  if (time().frameCount() == shownFrame_) return;
  bool down = std::any_of(keys.begin(), keys.end(),
                          [](const std::string& key) { return Input::GetKeyDown(key); });
  if (!down) return;
  Button* button = gameObject().GetComponent<Button>();
  assert(button && "KeyShortcut belongs on an object with a Button.");
  if (!button) return;
  // The scene's EventSystem handles the press if there is one; otherwise the button is clicked
  // directly.
  if (EventSystem* events = scene().FindObjectOfType<EventSystem>())
    events->Press(*button);
  else
    button->Click();
}

}  // namespace gb
