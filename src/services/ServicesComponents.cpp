#include "services/ServicesComponents.h"

#include "core/GameRegistry.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"
#include "services/RateUsHandler.h"
#include "services/Review_Manager.h"
#include "services/VoiceDialogs.h"
#include "services/_audioClips.h"
#include "services/appreview.h"
#include "services/failads.h"

namespace gb {

void RegisterServicesComponents(GameRegistry& game) {
  game.classes.Add<AdsManager>("AdsManager");
  game.classes.Add<AnalyicsManager>("AnalyicsManager");
  game.classes.Add<Review_Manager>("Review_Manager");
  game.classes.Add<appreview>("appreview");
  game.classes.Add<RateUsHandler>("RateUsHandler");
  game.classes.Add<failads>("failads");
  game.classes.Add<_audioClips>("_audioClips");
  game.classes.Add<VoiceDialogs>("VoiceDialogs");
}

}  // namespace gb
