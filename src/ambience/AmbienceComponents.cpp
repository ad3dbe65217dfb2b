#include "ambience/AmbienceComponents.h"

#include "ambience/AlphaButtonClickMask.h"
#include "ambience/CameraRotation.h"
#include "ambience/EventSystemChecker.h"
#include "ambience/LaneDriver.h"
#include "ambience/Rotator.h"
#include "ambience/ScrollbarIncrementer.h"
#include "ambience/TextureHandler.h"
#include "ambience/TrafficController.h"
#include "core/GameRegistry.h"

namespace gb {

void RegisterAmbienceComponents(GameRegistry& game) {
  game.classes.Add<CameraRotation>("CameraRotation");
  game.classes.Add<Rotator>("Rotator");
  game.classes.Add<TextureHandler>("TextureHandler");
  game.classes.Add<TrafficController>("TrafficController");
  game.classes.Add<LaneDriver>("LaneDriver");
  game.classes.Add<AlphaButtonClickMask>("AlphaButtonClickMask");
  game.classes.Add<ScrollbarIncrementer>("ScrollbarIncrementer");
  game.classes.Add<EventSystemChecker>("EventSystemChecker");
}

}  // namespace gb
