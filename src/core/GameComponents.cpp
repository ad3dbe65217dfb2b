#include "core/GameComponents.h"

#include "core/ChangeQualitySetting.h"
#include "core/Load.h"
#include "core/SplashManager.h"
#include "menu/MenuHandler.h"
#include "offroad/Game_Manager.h"
#include "parking/GameManager.h"
#include "platform/engine/Bindings.h"
#include "racing/GameHandler.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"

namespace gb {

void RegisterGameComponents(BindingRegistry& registry) {
  registry.Add<SplashManager>("SplashManager");
  registry.Add<Load>("Load");
  registry.Add<ChangeQualitySetting>("ChangeQualitySetting");
  registry.Add<AdsManager>("AdsManager");
  registry.Add<AnalyicsManager>("AnalyicsManager");
  registry.Add<MenuHandler>("MenuHandler");
  registry.Add<GameManager>("GameManager");
  registry.Add<Game_Manager>("Game_Manager");
  registry.Add<GameHandler>("GameHandler");
}

}  // namespace gb
