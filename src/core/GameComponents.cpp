/*
 * Fills the caller's binding registry with the game's component classes, each C++ type paired with
 * the text name it is registered under. The table reaches across the core, menu, parking, offroad,
 * racing, ambience and services folders, so it needs the full definition of each class and
 * therefore includes all their headers. Which fields and operations a class offers is decided in
 * the class itself, as in the static Bind of Load or DestroyVehicle; this list settles only the
 * names.
 */
#include "core/GameComponents.h"

#include "ambience/CameraRotation.h"
#include "ambience/Rotator.h"
#include "core/ChangeQualitySetting.h"
#include "core/Load.h"
#include "core/SplashManager.h"
#include "menu/EnergyManager.h"
#include "menu/MenuHandler.h"
#include "menu/ShopMenu.h"
#include "offroad/Game_Manager.h"
#include "parking/GameManager.h"
#include "ambience/TextureHandler.h"
#include "parking/CompleteStatus.h"
#include "parking/CourseSolution.h"
#include "parking/DestroyVehicle.h"
#include "parking/DownPosition.h"
#include "parking/FailedStatus.h"
#include "parking/GearLeverKeys.h"
#include "parking/KeyShortcut.h"
#include "parking/Lift.h"
#include "parking/MirrorView.h"
#include "parking/PropAnimator.h"
#include "parking/StopBarrier.h"
#include "parking/TransparentContainer.h"
#include "parking/Trigger.h"
#include "parking/Tutorial.h"
#include "parking/UpPosition.h"
#include "platform/engine/Bindings.h"
#include "racing/GameHandler.h"
#include "racing/MatchMaking.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"
#include "services/RateUsHandler.h"
#include "services/Review_Manager.h"
#include "services/appreview.h"
#include "services/VoiceDialogs.h"
#include "services/_audioClips.h"
#include "services/failads.h"

namespace gb {

void RegisterGameComponents(BindingRegistry& registry) {
  // The names are plain string literals that the compiler cannot check against the types: renaming
  // a class leaves its text name as it was, and a misspelt one still builds.
  registry.Add<SplashManager>("SplashManager");
  registry.Add<Load>("Load");
  registry.Add<ChangeQualitySetting>("ChangeQualitySetting");
  registry.Add<AdsManager>("AdsManager");
  registry.Add<AnalyicsManager>("AnalyicsManager");
  registry.Add<Review_Manager>("Review_Manager");
  registry.Add<appreview>("appreview");
  registry.Add<RateUsHandler>("RateUsHandler");
  registry.Add<failads>("failads");
  registry.Add<_audioClips>("_audioClips");
  registry.Add<VoiceDialogs>("VoiceDialogs");
  registry.Add<MenuHandler>("MenuHandler");
  registry.Add<EnergyManager>("EnergyManager");
  registry.Add<ShopMenu>("ShopMenu");
  registry.Add<MatchMaking>("MatchMaking");
  registry.Add<CameraRotation>("CameraRotation");
  registry.Add<Rotator>("Rotator");
  // Not the same class as Game_Manager further down: this one comes from the parking folder, the
  // other from offroad, and only the underscore tells their names apart.
  registry.Add<GameManager>("GameManager");
  registry.Add<FailedStatus>("FailedStatus");
  // No header included above bears this name; the class arrives through one of the others.
  registry.Add<hitWarningLookAt>("hitWarningLookAt");
  registry.Add<CompleteStatus>("CompleteStatus");
  registry.Add<StopBarrier>("StopBarrier");
  registry.Add<Lift>("Lift");
  registry.Add<UpPosition>("UpPosition");
  registry.Add<DownPosition>("DownPosition");
  registry.Add<TransparentContainer>("TransparentContainer");
  registry.Add<Trigger>("Trigger");
  registry.Add<DestroyVehicle>("DestroyVehicle");
  registry.Add<Tutorial>("Tutorial");
  registry.Add<PropAnimator>("PropAnimator");
  registry.Add<CourseSolution>("CourseSolution");
  registry.Add<MirrorView>("MirrorView");
  registry.Add<GearLeverKeys>("GearLeverKeys");
  registry.Add<KeyShortcut>("KeyShortcut");
  registry.Add<TextureHandler>("TextureHandler");
  registry.Add<Game_Manager>("Game_Manager");
  registry.Add<GameHandler>("GameHandler");
}

}  // namespace gb
