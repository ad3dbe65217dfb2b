// The axis mover: every frame it turns about its own up axis with the "Horizontal" input axis and
// moves along its own forward axis with the "Vertical" one (a free camera over a level).
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Player : public Component {
 public:
  float movementSpeed = 10;  ///< m/s at full input
  float turningSpeed = 60;   ///< degrees per second at full input

  void Update() override;

  static void Bind(ClassBinder<Player>& b) {
    b.field("movementSpeed", &Player::movementSpeed);
    b.field("turningSpeed", &Player::turningSpeed);
  }
};

}  // namespace gb
