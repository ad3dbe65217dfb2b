/*
 * Fails the running offroad level when a collider enters, if a controller exists.
 */
#include "offroad/FailedWater.h"

#include "offroad/Game_Manager.h"
#include "platform/physics/Collider.h"

namespace gb {

void FailedWater::OnTriggerEnter(Collider&) {
  if (Game_Manager* level = Game_Manager::Instance()) level->Failed();
}

}  // namespace gb
