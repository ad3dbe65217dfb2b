/*
 * Turns first and then moves, so each step follows the new heading; both scale with the frame
 * time.
 */
#include "ambience/Player.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace gb {

void Player::Update() {
  float dt = static_cast<float>(time().deltaTime());
  // Half input at 60 over 0.02 s turns 0.6 degrees.
  transform().Rotate({0, Input::GetAxis("Horizontal") * turningSpeed * dt, 0});
  transform().Translate(transform().forward() * (Input::GetAxis("Vertical") * movementSpeed * dt));
}

}  // namespace gb
