#include "core/CoreComponents.h"

#include "core/ChangeQualitySetting.h"
#include "core/CourseSolution.h"
#include "core/GameRegistry.h"
#include "core/Load.h"
#include "core/SplashManager.h"

namespace gb {

void RegisterCoreComponents(GameRegistry& game) {
  game.classes.Add<SplashManager>("SplashManager");
  game.classes.Add<Load>("Load");
  game.classes.Add<ChangeQualitySetting>("ChangeQualitySetting");
  game.classes.Add<CourseSolution>("CourseSolution");
}

}  // namespace gb
