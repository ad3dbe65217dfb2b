// The one component through which the game shows advertising: it starts the display and video
// networks once per run, keeps two banners and two interstitial units loaded, and shows ads in
// fixed orders. It lives for the whole run and carries the device quality class worked out at
// start-up. Network callbacks reach it only through its main-thread queue.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/DeviceQuality.h"
#include "platform/ads/DisplayAdNetwork.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class AdsManager : public Component {
 public:
  /// The surviving instance; set by the first AdsManager to start.
  static inline Ref<AdsManager> Instance;

  std::function<void()> onAdSuccess;  // reward slot; nothing grants a reward yet
  bool isTestAds = false;
  bool IsJugaadiApk = false;
  std::string gameId;
  std::string InterstitialID;
  std::string InterstitialID_Floored;
  std::string BannerID;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<BannerView> bannerView_Large;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<InterstitialAd> interstitial_Floored;
  bool AllPluginsInitialized = false;
  bool RewardReadyToClaim = false;
  bool isAdsDisabled = false;
  bool isVideoAdsDisabled = false;
  DeviceQuality Quality = DeviceQuality::Low;
  /// A full-screen ad was asked for while the rating sheet is up; it shows once the sheet closes.
  bool AdWaitingForReview = false;

  bool IsBannerLoaded() const { return bannerLoaded_; }
  bool IsLargeBannerLoaded() const { return largeBannerLoaded_; }

  /// Full-screen ads this instance has handed to the networks, per unit; for checks.
  struct ShowCounts {
    int floored = 0;
    int simple = 0;
    int video = 0;
  };
  const ShowCounts& shown() const { return shown_; }

  AdsManager() = default;
  AdsManager(const AdsManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Routine InitializeEveryAd();
  void InitializeDisplayNetwork();
  void InitializeVideoNetwork();
  void RequestBanner();
  void HandleOnAdLoaded();
  void HandleOnAdLoadedLarge();
  void ShowBanner();
  void HideBanner();
  void ShowLargeBanner();
  void HideLargeBanner();
  void RequestInterstitial();
  void RequestInterstitial_Floored();
  void HandleOnAdClosedint();
  void ShowVideoAd();
  bool isVideoADLoaded();
  bool CheckInternet();

  void Show_Floored_Simple_Video();
  void Show_Video_Simple_Floored();
  void Show_Video_Floored_Simple();
  void ShowDisplay_Floored_Simple();
  void showDisplayInterstitial_Floored_Simple();
  void showDisplayInterstitial_Floored();

  void GetReward();
  void DelayInReward() {}

  // The video network's listener calls, delivered on the main thread; none needs to act.
  void OnVideoAdsReady(const std::string&) {}
  void OnVideoAdsDidError(const std::string&) {}
  void OnVideoAdsDidStart(const std::string&) {}
  void OnVideoAdsDidFinish(const std::string&, ShowResult) {}

  static void Bind(ClassBinder<AdsManager>& b);

 private:
  class VideoListener;
  enum class Unit { Floored, Simple, Video };
  using ShowOrder = void (AdsManager::*)();

  /// True when a review flow is open: `show` is kept to run after it, and the caller returns.
  bool WaitForReview(ShowOrder show);

  /// Device class, rendering quality and the never-sleep screen. Only the first instance of the
  /// run classifies the device; a later copy just sets the rendering level again.
  void ApplyDeviceClass(bool firstOfRun);
  void LoadBuildSettings();
  void OnDisplayNetworkReady();
  DisplayAdNetwork& display();
  VideoAdNetwork& video();
  /// Wraps a network callback so that it runs on the main thread, at the next drain, and only
  /// while this AdsManager lives.
  std::function<void()> OnMainThread(void (AdsManager::*handler)());
  void RequestUnit(std::shared_ptr<InterstitialAd>& unit, const std::string& unitId);
  bool Ready(Unit unit);
  void ShowUnit(Unit unit);
  /// Tries `order` and shows the first ready unit; false when none was.
  bool ShowFirstReady(std::initializer_list<Unit> order);
  /// Logs an error once per distinct message: a broken SDK fails every call, and one line says it.
  void ReportError(const std::string& where, const std::exception& e);

  // A copy made by Instantiate is a new manager: it gets its own queue and listener.
  struct Channel {
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    Channel() = default;
    Channel(const Channel&) : Channel() {}
    Channel& operator=(const Channel&) { return *this; }
  };

  Channel channel_;
  std::shared_ptr<VideoListener> videoListener_;
  bool listenerRegistered_ = false;
  bool bannerLoaded_ = false;
  bool largeBannerLoaded_ = false;
  ShowCounts shown_;
  ShowOrder waitingShow_ = nullptr;
  std::set<std::string> reportedErrors_;
};

}  // namespace gb
