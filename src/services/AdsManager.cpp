#include "services/AdsManager.h"

#include <stdexcept>

#include "core/PlayerSettings.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/AdsSettings.h"
#include "services/Review_Manager.h"

namespace gb {

/// Registered with the video network in the manager's place: the network may call it on any
/// thread, so it only posts the call to the manager's queue. Once the manager and its queue
/// are gone, late calls fall on the floor.
class AdsManager::VideoListener : public VideoAdListener {
 public:
  VideoListener(AdsManager& owner, std::weak_ptr<MainThreadQueue> queue)
      : owner_(&owner), queue_(std::move(queue)) {}

  void OnVideoAdsReady(const std::string& placementId) override {
    Post([o = owner_, placementId] { o->OnVideoAdsReady(placementId); });
  }
  void OnVideoAdsDidError(const std::string& message) override {
    Post([o = owner_, message] { o->OnVideoAdsDidError(message); });
  }
  void OnVideoAdsDidStart(const std::string& placementId) override {
    Post([o = owner_, placementId] { o->OnVideoAdsDidStart(placementId); });
  }
  void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) override {
    Post([o = owner_, placementId, result] { o->OnVideoAdsDidFinish(placementId, result); });
  }

 private:
  void Post(std::function<void()> work) {
    if (auto queue = queue_.lock()) queue->Post(std::move(work));
  }
  AdsManager* owner_;  // used only by work that the owner's own queue runs
  std::weak_ptr<MainThreadQueue> queue_;
};

AdsManager::AdsManager(const AdsManager& other)
    : Component(other),
      onAdSuccess(other.onAdSuccess),
      isTestAds(other.isTestAds),
      IsJugaadiApk(other.IsJugaadiApk),
      gameId(other.gameId),
      InterstitialID(other.InterstitialID),
      InterstitialID_Floored(other.InterstitialID_Floored),
      BannerID(other.BannerID),
      isAdsDisabled(other.isAdsDisabled),
      isVideoAdsDisabled(other.isVideoAdsDisabled),
      Quality(other.Quality) {}

void AdsManager::Bind(ClassBinder<AdsManager>& b) {
  b.field("isTestAds", &AdsManager::isTestAds);
  b.field("IsJugaadiApk", &AdsManager::IsJugaadiApk);
  b.field("gameId", &AdsManager::gameId);
  b.field("InterstitialID", &AdsManager::InterstitialID);
  b.field("InterstitialID_Floored", &AdsManager::InterstitialID_Floored);
  b.field("BannerID", &AdsManager::BannerID);
  b.field("AllPluginsInitialized", &AdsManager::AllPluginsInitialized);
  b.field("RewardReadyToClaim", &AdsManager::RewardReadyToClaim);
  b.field("isAdsDisabled", &AdsManager::isAdsDisabled);
  b.field("isVideoAdsDisabled", &AdsManager::isVideoAdsDisabled);
  b.field("IsBannerLoaded", &AdsManager::bannerLoaded_);
  b.field("IsLargeBannerLoaded", &AdsManager::largeBannerLoaded_);
  b.field("Quality", &AdsManager::Quality);
  b.field("AdWaitingForReview", &AdsManager::AdWaitingForReview);
  b.op("InitializeEveryAd", &AdsManager::InitializeEveryAd);
  b.op("InitializeDisplayNetwork", &AdsManager::InitializeDisplayNetwork);
  b.op("InitializeVideoNetwork", &AdsManager::InitializeVideoNetwork);
  b.op("RequestBanner", &AdsManager::RequestBanner);
  b.op("HandleOnAdLoaded", &AdsManager::HandleOnAdLoaded);
  b.op("HandleOnAdLoadedLarge", &AdsManager::HandleOnAdLoadedLarge);
  b.op("ShowBanner", &AdsManager::ShowBanner);
  b.op("HideBanner", &AdsManager::HideBanner);
  b.op("ShowLargeBanner", &AdsManager::ShowLargeBanner);
  b.op("HideLargeBanner", &AdsManager::HideLargeBanner);
  b.op("RequestInterstitial", &AdsManager::RequestInterstitial);
  b.op("RequestInterstitial_Floored", &AdsManager::RequestInterstitial_Floored);
  b.op("HandleOnAdClosedint", &AdsManager::HandleOnAdClosedint);
  b.op("ShowVideoAd", &AdsManager::ShowVideoAd);
  b.op("isVideoADLoaded", &AdsManager::isVideoADLoaded);
  b.op("CheckInternet", &AdsManager::CheckInternet);
  b.op("Show_Floored_Simple_Video", &AdsManager::Show_Floored_Simple_Video);
  b.op("Show_Video_Simple_Floored", &AdsManager::Show_Video_Simple_Floored);
  b.op("Show_Video_Floored_Simple", &AdsManager::Show_Video_Floored_Simple);
  b.op("ShowDisplay_Floored_Simple", &AdsManager::ShowDisplay_Floored_Simple);
  b.op("showDisplayInterstitial_Floored_Simple",
       &AdsManager::showDisplayInterstitial_Floored_Simple);
  b.op("showDisplayInterstitial_Floored", &AdsManager::showDisplayInterstitial_Floored);
  b.op("GetReward", &AdsManager::GetReward);
  b.op("DelayInReward", &AdsManager::DelayInReward);
}

// ---- start-up ----

void AdsManager::Awake() { LoadBuildSettings(); }

void AdsManager::LoadBuildSettings() {
  try {
    AdsSettings s = LoadAdsSettings(engine().dataDir() / AdsSettings::kFileName);
    isTestAds = s.isTestAds;
    IsJugaadiApk = s.IsJugaadiApk;
    gameId = s.gameId;
    InterstitialID = s.InterstitialID;
    InterstitialID_Floored = s.InterstitialID_Floored;
    BannerID = s.BannerID;
  } catch (const std::exception& e) {
    // The run goes on with the scene's values; without unit identifiers no ad will fill.
    log::error(std::string("ads settings: ") + e.what());
  }
}

void AdsManager::Start() {
  bool firstOfRun = !Instance;
  isVideoAdsDisabled = false;
  ApplyDeviceClass(firstOfRun);
  if (firstOfRun) {
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
  } else {
    // The start-up still runs to its end on the copy; the copy goes at the end of the frame.
    engine().Destroy(gameObject());
  }
  AllPluginsInitialized = false;
  if (isTestAds) {
    try {
      InterstitialID = display().TestInterstitialUnitId();
      InterstitialID_Floored = InterstitialID;
      BannerID = display().TestBannerUnitId();
    } catch (const std::exception& e) {
      ReportError("test identifiers", e);
    }
  }
  StartCoroutine(InitializeEveryAd());
}

void AdsManager::ApplyDeviceClass(bool firstOfRun) {
  DeviceClass device = ClassifyDevice(engine().device().SystemMemoryMB());
  if (firstOfRun) {
    Quality = device.quality;
    if (device.adsDisabled) isAdsDisabled = true;
  }
  // Every scene start sets the level again, so the player's choice is read here too, else the
  // next scene would undo it.
  int level = PlayLevel(PlayerSettings::Load(engine().prefs()).quality, device.renderingLevel,
                        engine().device().SoftwareRendering());
  engine().quality().SetQualityLevel(level, /*applyExpensiveChanges=*/false);
  engine().device().SetNeverSleep(true);
}

void AdsManager::Update() {
  // Network callbacks queued since the last frame; the only place they touch the manager.
  channel_.queue->Drain();
  if (waitingShow_ && !Review_Manager::ReviewOpen()) {
    ShowOrder show = waitingShow_;
    waitingShow_ = nullptr;
    AdWaitingForReview = false;
    (this->*show)();
  }
}

bool AdsManager::WaitForReview(ShowOrder show) {
  if (!Review_Manager::ReviewOpen()) return false;
  // A full-screen ad must not open under the rating sheet, where the player cannot reach it;
  // it follows once the sheet is answered. One ad waits: a second would follow the first at once.
  if (!waitingShow_) {
    waitingShow_ = show;
    AdWaitingForReview = true;
    log::info("ads: the full-screen ad waits for the rating sheet to close");
  }
  return true;
}

Routine AdsManager::InitializeEveryAd() {
  co_await WaitForSeconds{1};
  // No retry: a run that starts without internet never initialises its ads.
  if (isAdsDisabled || !engine().device().NetworkReachable() || AllPluginsInitialized) co_return;
  AllPluginsInitialized = true;
  InitializeDisplayNetwork();
  if (isVideoAdsDisabled) co_return;
  co_await WaitForSeconds{1};
  InitializeVideoNetwork();
}

DisplayAdNetwork& AdsManager::display() {
  auto* network = engine().services().Find<DisplayAdNetwork>();
  if (!network) throw std::runtime_error("no display ad network is installed");
  return *network;
}

VideoAdNetwork& AdsManager::video() {
  auto* network = engine().services().Find<VideoAdNetwork>();
  if (!network) throw std::runtime_error("no video ad network is installed");
  return *network;
}

std::function<void()> AdsManager::OnMainThread(void (AdsManager::*handler)()) {
  return [queue = std::weak_ptr(channel_.queue), this, handler] {
    if (auto q = queue.lock()) q->Post([this, handler] { (this->*handler)(); });
  };
}

void AdsManager::ReportError(const std::string& where, const std::exception& e) {
  std::string message = "ads: " + where + ": " + e.what();
  if (reportedErrors_.insert(message).second) log::error(message);
}

void AdsManager::InitializeDisplayNetwork() {
  try {
    display().Initialize(OnMainThread(&AdsManager::OnDisplayNetworkReady));
  } catch (const std::exception& e) {
    ReportError("display network initialisation", e);
  }
}

void AdsManager::OnDisplayNetworkReady() {
  RequestBanner();
  RequestInterstitial();
  RequestInterstitial_Floored();
}

void AdsManager::InitializeVideoNetwork() {
  try {
    if (!videoListener_) videoListener_ = std::make_shared<VideoListener>(*this, channel_.queue);
    video().AddListener(videoListener_.get());
    listenerRegistered_ = true;
    video().Initialize(gameId, isTestAds);
  } catch (const std::exception&) {
    // The video network is optional: a failure leaves it not ready, which every caller handles.
  }
}

// ---- banners ----

void AdsManager::RequestBanner() {
  try {
    bannerView = display().CreateBannerView(BannerID, AdSize::Banner, AdPosition::Top);
    bannerView_Large =
        display().CreateBannerView(BannerID, AdSize::MediumRectangle, AdPosition::TopLeft);
    bannerView->SetOnAdLoaded(OnMainThread(&AdsManager::HandleOnAdLoaded));
    bannerView_Large->SetOnAdLoaded(OnMainThread(&AdsManager::HandleOnAdLoadedLarge));
    // A view shows itself the moment it loads, and the loaded callback that hides it reaches the
    // main thread a frame later: hidden first, it never flashes up, nor do the UI's safe areas
    // lay a panel out beside it for that frame.
    bannerView->Hide();
    bannerView_Large->Hide();
    AdRequest request;
    bannerView->LoadAd(request);
    bannerView_Large->LoadAd(request);
  } catch (const std::exception& e) {
    ReportError("banner request", e);
  }
}

void AdsManager::HandleOnAdLoaded() {
  // Only the first load hides: a later refresh by the network keeps whatever the game chose.
  try {
    if (!bannerLoaded_ && bannerView) bannerView->Hide();
  } catch (const std::exception& e) {
    ReportError("banner", e);
  }
  bannerLoaded_ = true;
}

void AdsManager::HandleOnAdLoadedLarge() {
  try {
    if (!largeBannerLoaded_ && bannerView_Large) bannerView_Large->Hide();
  } catch (const std::exception& e) {
    ReportError("large banner", e);
  }
  largeBannerLoaded_ = true;
}

// A show before the first load does nothing and is not remembered: the banner only appears on
// a show after it has loaded.
void AdsManager::ShowBanner() {
  if (isAdsDisabled || !bannerLoaded_) return;
  try {
    bannerView->Show();
  } catch (const std::exception& e) {
    ReportError("banner", e);
  }
}

void AdsManager::HideBanner() {
  if (isAdsDisabled || !bannerLoaded_) return;
  try {
    bannerView->Hide();
  } catch (const std::exception& e) {
    ReportError("banner", e);
  }
}

void AdsManager::ShowLargeBanner() {
  if (isAdsDisabled || !largeBannerLoaded_) return;
  try {
    bannerView_Large->Show();
  } catch (const std::exception& e) {
    ReportError("large banner", e);
  }
}

void AdsManager::HideLargeBanner() {
  if (isAdsDisabled || !largeBannerLoaded_) return;
  try {
    bannerView_Large->Hide();
  } catch (const std::exception& e) {
    ReportError("large banner", e);
  }
}

// ---- interstitials ----

void AdsManager::RequestUnit(std::shared_ptr<InterstitialAd>& unit, const std::string& unitId) {
  if (unit) return;
  try {
    unit = display().CreateInterstitial(unitId);
    unit->SetOnAdClosed(OnMainThread(&AdsManager::HandleOnAdClosedint));
    unit->LoadAd(AdRequest{});
  } catch (const std::exception& e) {
    ReportError("interstitial request", e);
  }
}

void AdsManager::RequestInterstitial() { RequestUnit(interstitial, InterstitialID); }

void AdsManager::RequestInterstitial_Floored() {
  RequestUnit(interstitial_Floored, InterstitialID_Floored);
}

void AdsManager::HandleOnAdClosedint() {
  // A close of either unit discards both, the unshown one too, so that both load afresh.
  try {
    for (auto* unit : {&interstitial, &interstitial_Floored}) {
      if (!*unit) continue;
      std::shared_ptr<InterstitialAd> old = std::move(*unit);
      unit->reset();
      old->SetOnAdClosed(nullptr);
      // Released units are destroyed, or the network would keep each one for the whole run.
      old->Destroy();
    }
    RequestInterstitial();
    RequestInterstitial_Floored();
  } catch (const std::exception& e) {
    ReportError("interstitial close", e);
  }
}

// ---- video ----

void AdsManager::ShowVideoAd() {
  if (WaitForReview(&AdsManager::ShowVideoAd)) return;
  try {
    if (isAdsDisabled || isVideoAdsDisabled || !AllPluginsInitialized ||
        !engine().device().NetworkReachable())
      return;
    if (video().IsReady()) ShowUnit(Unit::Video);
  } catch (const std::exception&) {
  }
}

bool AdsManager::isVideoADLoaded() {
  if (isAdsDisabled || isVideoAdsDisabled || !AllPluginsInitialized) return false;
  try {
    return engine().device().NetworkReachable() && video().IsReady();
  } catch (const std::exception&) {
    return false;
  }
}

bool AdsManager::CheckInternet() { return !isAdsDisabled && engine().device().NetworkReachable(); }

// ---- show cascades ----

bool AdsManager::Ready(Unit unit) {
  switch (unit) {
    case Unit::Floored:
      return interstitial_Floored && interstitial_Floored->IsLoaded();
    case Unit::Simple:
      return interstitial && interstitial->IsLoaded();
    case Unit::Video:
      return !isVideoAdsDisabled && engine().services().Find<VideoAdNetwork>() && video().IsReady();
  }
  return false;
}

void AdsManager::ShowUnit(Unit unit) {
  switch (unit) {
    case Unit::Floored:
      interstitial_Floored->Show();
      ++shown_.floored;
      break;
    case Unit::Simple:
      interstitial->Show();
      ++shown_.simple;
      break;
    case Unit::Video:
      video().Show();
      ++shown_.video;
      break;
  }
}

bool AdsManager::ShowFirstReady(std::initializer_list<Unit> order) {
  for (Unit unit : order) {
    if (!Ready(unit)) continue;
    ShowUnit(unit);
    return true;
  }
  return false;
}

void AdsManager::Show_Floored_Simple_Video() {
  if (WaitForReview(&AdsManager::Show_Floored_Simple_Video)) return;
  if (isAdsDisabled) return;
  try {
    if (ShowFirstReady({Unit::Floored, Unit::Simple})) return;
    RequestInterstitial();
    ShowVideoAd();
  } catch (const std::exception&) {
  }
}

void AdsManager::Show_Video_Simple_Floored() {
  if (WaitForReview(&AdsManager::Show_Video_Simple_Floored)) return;
  if (isAdsDisabled) return;
  try {
    ShowFirstReady({Unit::Video, Unit::Simple, Unit::Floored});
  } catch (const std::exception&) {
  }
}

void AdsManager::Show_Video_Floored_Simple() {
  if (WaitForReview(&AdsManager::Show_Video_Floored_Simple)) return;
  if (isAdsDisabled) return;
  try {
    ShowFirstReady({Unit::Video, Unit::Floored, Unit::Simple});
  } catch (const std::exception&) {
  }
}

void AdsManager::ShowDisplay_Floored_Simple() {
  if (WaitForReview(&AdsManager::ShowDisplay_Floored_Simple)) return;
  if (!CheckInternet()) return;
  try {
    ShowFirstReady({Unit::Floored, Unit::Simple});
  } catch (const std::exception& e) {
    ReportError("ShowDisplay_Floored_Simple", e);
  }
}

void AdsManager::showDisplayInterstitial_Floored_Simple() {
  if (WaitForReview(&AdsManager::showDisplayInterstitial_Floored_Simple)) return;
  if (!CheckInternet()) return;
  try {
    ShowFirstReady({Unit::Floored, Unit::Simple});
  } catch (const std::exception& e) {
    ReportError("showDisplayInterstitial_Floored_Simple", e);
  }
}

void AdsManager::showDisplayInterstitial_Floored() {
  if (WaitForReview(&AdsManager::showDisplayInterstitial_Floored)) return;
  if (!CheckInternet()) return;
  try {
    ShowFirstReady({Unit::Floored});
  } catch (const std::exception& e) {
    ReportError("showDisplayInterstitial_Floored", e);
  }
}

void AdsManager::GetReward() { Invoke("DelayInReward", 0.4); }

// ---- end of run ----

void AdsManager::OnDestroy() {
  try {
    if (!isAdsDisabled && AllPluginsInitialized && interstitial) {
      interstitial->SetOnAdClosed(nullptr);
      interstitial->Destroy();
    }
    // Whenever the listener was registered it is removed, even if the video switch changed
    // since: the network must not keep calling a manager that is gone.
    if (listenerRegistered_) video().RemoveListener(videoListener_.get());
  } catch (const std::exception&) {
  }
  listenerRegistered_ = false;
}

}  // namespace gb
