/*
 * Ties each menu class to the name it is looked up by. The strings are spelled out separately from
 * the class names, so renaming a class leaves existing data valid as long as its string stays.
 */
#include "menu/MenuComponents.h"

#include "core/GameRegistry.h"
#include "menu/EnergyManager.h"
#include "menu/EnergyTimerLook.h"
#include "menu/LabelMirror.h"
#include "menu/MatchMaking.h"
#include "menu/MenuHandler.h"
#include "menu/SettingsMenu.h"
#include "menu/ShopMenu.h"

namespace gb {

void RegisterMenuComponents(GameRegistry& game) {
  game.classes.Add<MenuHandler>("MenuHandler");
  game.classes.Add<EnergyManager>("EnergyManager");
  game.classes.Add<EnergyTimerLook>("EnergyTimerLook");
  game.classes.Add<LabelMirror>("LabelMirror");
  game.classes.Add<ShopMenu>("ShopMenu");
  game.classes.Add<MatchMaking>("MatchMaking");
  game.classes.Add<SettingsMenu>("SettingsMenu");
}

}  // namespace gb
