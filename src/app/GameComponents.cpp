/*
 * Fills one shared registry by passing it through each folder's registration function in turn.
 */
#include "app/GameComponents.h"

#include "ambience/AmbienceComponents.h"
#include "core/CoreComponents.h"
#include "core/GameRegistry.h"
#include "menu/MenuComponents.h"
#include "offroad/OffroadComponents.h"
#include "parking/ParkingComponents.h"
#include "platform/PlatformComponents.h"
#include "racing/RacingComponents.h"
#include "services/ServicesComponents.h"

namespace gb {

void RegisterGame(GameRegistry& game) {
  // Platform code receives the class list alone; the later calls get the whole registry, so they
  // can add modes and scenario commands too.
  RegisterPlatformComponents(game.classes);
  RegisterCoreComponents(game);
  RegisterServicesComponents(game);
  RegisterMenuComponents(game);
  RegisterAmbienceComponents(game);
  RegisterParkingComponents(game);
  RegisterOffroadComponents(game);
  RegisterRacingComponents(game);
}

}  // namespace gb
