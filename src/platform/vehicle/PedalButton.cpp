/*
 * Keeps a shared list of the enabled pedals, each ramping its own input every frame, from which
 * Input picks the strongest of one kind.
 */
#include "platform/vehicle/PedalButton.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace gb {

std::vector<PedalButton*>& PedalButton::All() {
  static std::vector<PedalButton*> pedals;
  return pedals;
}

void PedalButton::OnEnable() { All().push_back(this); }
void PedalButton::OnDisable() {
  std::erase(All(), this);
  input = 0;
}

void PedalButton::Update() {
  float dt = static_cast<float>(time().deltaTime());
  // At the default rates of 5, a full press or release takes 0.2 s.
  input =
      isPressing ? std::min(1.0f, input + sensitivity * dt) : std::max(0.0f, input - gravity * dt);
}

float PedalButton::Input(Pedal kind) {
  float strongest = 0;
  for (PedalButton* p : All())
    if (p->pedal == kind) strongest = std::max(strongest, p->input);
  return strongest;
}

}  // namespace gb
