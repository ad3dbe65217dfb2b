/*
 * Fills the registry's class table with this folder's components, each under a string spelled like
 * its C++ class. Add is a template on the component type, which is why every component's header is
 * included here. A new component needs both its include and its Add line.
 */
#include "ambience/AmbienceComponents.h"

#include "ambience/AlphaButtonClickMask.h"
#include "ambience/CameraRotation.h"
#include "ambience/EventSystemChecker.h"
#include "ambience/FollowCharacter.h"
#include "ambience/GUIManager.h"
#include "ambience/LaneDriver.h"
#include "ambience/LightBlink.h"
#include "ambience/Player.h"
#include "ambience/Replacer.h"
#include "ambience/Rotator.h"
#include "ambience/ScrollbarIncrementer.h"
#include "ambience/TextureHandler.h"
#include "ambience/TrafficController.h"
#include "ambience/WaterEffect.h"
#include "ambience/brakeLightController.h"
#include "ambience/miniCameraScript.h"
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
  // The string keeps the class's lower-case first letter, as miniCameraScript does below. It is
  // separate from the type, so renaming a class in C++ leaves the registered name as it was.
  game.classes.Add<brakeLightController>("brakeLightController");
  game.classes.Add<LightBlink>("LightBlink");
  game.classes.Add<WaterEffect>("WaterEffect");
  game.classes.Add<FollowCharacter>("FollowCharacter");
  game.classes.Add<miniCameraScript>("miniCameraScript");
  game.classes.Add<GUIManager>("GUIManager");
  game.classes.Add<Player>("Player");
  game.classes.Add<Replacer>("Replacer");
}

}  // namespace gb
