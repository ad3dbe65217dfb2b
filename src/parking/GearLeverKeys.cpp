#include "parking/GearLeverKeys.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"

namespace gb {
namespace {
bool AnyDown(const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [](const std::string& key) { return Input::GetKeyDown(key); });
}
}  // namespace

void GearLeverKeys::Update() {
  if (AnyDown(driveKeys)) Drive();
  if (AnyDown(reverseKeys)) Reverse();
}

void GearLeverKeys::Drive() { MoveTo(0); }
void GearLeverKeys::Reverse() { MoveTo(reverseValue); }

void GearLeverKeys::MoveTo(float value) {
  Slider* bar = gameObject().GetComponent<Slider>();
  assert(bar && "GearLeverKeys belongs on the gear lever, next to its Slider.");
  // The lever watches its bar and shifts on the next frame, as after a drag.
  if (bar) bar->setValue(value);
}

}  // namespace gb
