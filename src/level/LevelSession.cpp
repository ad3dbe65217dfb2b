/*
 * Carries out the shared steps of pausing, resuming and ending a level on flags, panels and
 * cameras that belong to the caller. Pausing and resuming mirror each other in panel, flag and
 * audio, both following the same settings. Ads and analytics go through service instances, and
 * when one does not exist its step is skipped while the rest still runs.
 */
#include "level/LevelSession.h"

#include "platform/audio/AudioListener.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"

namespace gb {

// The latch lives with the caller, and nothing here clears it.
bool LevelSession::BeginEnd(bool& ended) {
  if (ended) return false;
  ended = true;
  return true;
}

void LevelSession::Pause(LoadingController& level, bool& isPause) const {
  level.ShowOnlyPanel(settings_.pausePanel);
  isPause = true;
  // The audio pause is one static flag, so Resume clears it under the same setting that let Pause
  // set it.
  if (settings_.pauseSilencesAudio) AudioListener::pause = true;
  PauseAds();
}

void LevelSession::Resume(LoadingController& level, bool& isPause) const {
  level.ShowOnlyPanel(settings_.drivingPanel);
  isPause = false;
  if (settings_.pauseSilencesAudio) AudioListener::pause = false;
  HideLargeBanner();
}

void LevelSession::SendLevelEvent(int level, std::string_view suffix) const {
  if (AnalyicsManager* analytics = AnalyicsManager::Instance.get())
    analytics->LogEventNoParam(settings_.eventPrefix + std::to_string(level) + std::string(suffix));
}

void LevelSession::ShowEndCamera(GameObject* drivingCamera,
                                 const std::vector<Ref<GameObject>>& showcases, size_t vehicle) {
  if (drivingCamera) drivingCamera->SetActive(false);
  // An index past the list or an empty slot turns no showcase camera on; the driving camera is
  // switched off either way.
  if (vehicle < showcases.size() && showcases[vehicle]) showcases[vehicle]->SetActive(true);
}

void LevelSession::HideBanners() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->HideLargeBanner();
    ads->HideBanner();
  }
}

void LevelSession::HideLargeBanner() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideLargeBanner();
}

void LevelSession::PauseAds() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowLargeBanner();
    ads->Show_Floored_Simple_Video();
  }
}

void LevelSession::CompletionAds(int level) {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowLargeBanner();
    // Comparing with 0 rather than 1 also counts negative odd levels as odd, since -3 % 2 is -1.
    if (level % 2 != 0)
      ads->Show_Floored_Simple_Video();
    else
      ads->Show_Video_Floored_Simple();
  }
}

}  // namespace gb
