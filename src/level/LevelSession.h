// What every level controller (parking, offroad) does the same way around its own rules: the
// one-shot end guard, pause and resume with the pause panel and the audio pause, the level's
// analytics events under the mode's prefix, the ad moments and the showcase camera at the end.
// The controller keeps its own fields (isPause, IsGameCompletedOrFail, its cameras) and hands
// them in; the session holds only what differs between the modes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/LoadingController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace gb {

class LevelSession {
 public:
  struct Settings {
    /// The analytics prefix of the mode's level events: "PM_L", "OffM_L".
    std::string eventPrefix;
    /// Panel slots of the controller's Refrence.
    int drivingPanel = 0;
    int pausePanel = 1;
    /// Whether the pause menu pauses all audio (and resuming resumes it).
    bool pauseSilencesAudio = true;
  };

  explicit LevelSession(Settings settings) : settings_(std::move(settings)) {}

  /// The one-shot end guard: latches `ended` and returns true the first time, false ever after,
  /// so a level completes or fails once.
  static bool BeginEnd(bool& ended);

  /// Shows the pause panel, sets `isPause` (the vehicles freeze), pauses the audio, then the
  /// pause ads.
  void Pause(LoadingController& level, bool& isPause) const;
  /// Shows the driving panel, clears `isPause`, resumes the audio and hides the large banner.
  void Resume(LoadingController& level, bool& isPause) const;

  /// Sends prefix + level + suffix ("PM_L7_S") when the analytics service object exists.
  void SendLevelEvent(int level, std::string_view suffix) const;

  /// The end of a level seen from outside: the driving camera off, the showcase camera of the
  /// driven vehicle on.
  static void ShowEndCamera(GameObject* drivingCamera,
                            const std::vector<Ref<GameObject>>& showcases, size_t vehicle);

  // The ad moments of a level.
  /// As the level starts: both banners hidden.
  static void HideBanners();
  /// Leaving the level (next, menu) or resuming: the large banner hidden.
  static void HideLargeBanner();
  /// The pause menu and a failure: the large banner and the floored interstitial.
  static void PauseAds();
  /// Once the completion has settled: the large banner, then on an odd level the floored
  /// interstitial first, on an even one the video first.
  static void CompletionAds(int level);

 private:
  Settings settings_;
};

}  // namespace gb
