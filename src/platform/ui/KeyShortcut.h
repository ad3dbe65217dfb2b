// A key for a button of a driving display (Esc pauses, C steps the camera, E shifts up): a key
// going down presses the button on the same object while it is shown, as a tap would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class KeyShortcut : public Component {
 public:
  std::vector<std::string> keys;

  void OnEnable() override;
  void Update() override;

  static void Bind(ClassBinder<KeyShortcut>& b) { b.field("keys", &KeyShortcut::keys); }

 private:
  /// The frame the button came on screen: the key that brought it there (Esc opening the pause
  /// panel) must not press it as well.
  int64_t shownFrame_ = -1;
};

}  // namespace gb
