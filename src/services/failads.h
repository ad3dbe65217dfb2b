// Put on a result panel: when the panel's object starts, the large banner and a full-screen ad
// come up with it.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class failads : public Component {
 public:
  void Start() override;
  static void Bind(ClassBinder<failads>&) {}
};

}  // namespace gb
