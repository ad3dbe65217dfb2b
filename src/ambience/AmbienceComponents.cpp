#include "ambience/AmbienceComponents.h"

#include "ambience/CameraRotation.h"
#include "ambience/Rotator.h"
#include "ambience/TextureHandler.h"
#include "core/GameRegistry.h"

namespace gb {

void RegisterAmbienceComponents(GameRegistry& game) {
  game.classes.Add<CameraRotation>("CameraRotation");
  game.classes.Add<Rotator>("Rotator");
  game.classes.Add<TextureHandler>("TextureHandler");
}

}  // namespace gb
