// A delayed loader: 3.5 seconds after its scene starts it loads the menu at once.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Load : public Component {
 public:
  static constexpr double kDelay = 3.5;
  static constexpr int kMenuScene = 1;

  void Start() override { Invoke("OnLoad", kDelay); }
  void OnLoad();

  static void Bind(ClassBinder<Load>& b) { b.op("OnLoad", &Load::OnLoad); }
};

}  // namespace gb
