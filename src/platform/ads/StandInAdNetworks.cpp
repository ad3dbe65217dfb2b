/*
 * Simulates a display and a video ad network in memory. Calls change shared state under one lock
 * and queue jobs with a due time; Tick moves the due jobs to a worker thread and waits until they
 * have run. Handlers therefore run off the ticking thread, yet at a fixed point in the frame. Load
 * outcomes come from a seeded generator and are drawn at the request, not at delivery. Banner and
 * interstitial objects share the core, while queued jobs point to it plainly because it owns the
 * queue.
 */
#include "platform/ads/StandInAdNetworks.h"

#include <algorithm>
#include <stdexcept>

namespace gb {
namespace {

enum class LoadOutcome { Filled, NoFill, Error };

// Owned by the view and by jobs in flight. The core's list holds it weakly, so a banner leaves the
// screen once its view is dropped and no job still holds it.
struct BannerState {
  std::string unitId;
  AdSize size;
  AdPosition position;
  bool loaded = false;
  // A banner view shows itself as soon as it has an ad, which is why the game hides each one on
  // its first load.
  bool shown = true;
  std::function<void()> onLoaded;
};

// The core shares this while the ad is on screen, so it can outlive the view that showed it.
struct InterstitialState {
  std::string unitId;
  bool loaded = false;
  bool destroyed = false;
  std::function<void()> onClosed;
};

}  // namespace

struct StandInAdNetworks::Core {
  struct Job {
    double due;
    int64_t order;
    std::function<void()> run;
  };

  // Everything below is guarded by `mutex`; the worker takes it only while it changes state,
  // never while it calls a handler.
  mutable std::mutex mutex;
  StandInAdSettings settings;
  std::mt19937_64 random;
  // The time of the latest Tick. Delays count from it, not from the moment of the call.
  double now = 0;
  int64_t nextOrder = 0;
  std::vector<Job> jobs;
  std::vector<std::weak_ptr<BannerState>> banners;
  std::vector<VideoAdListener*> listeners;
  bool videoInitialized = false;
  // True from a filled video load until that video is shown.
  bool videoReady = false;
  bool videoLoading = false;
  AdPresentation::FullScreen fullScreen = AdPresentation::FullScreen::None;
  // Set while an interstitial is on screen; null during a video.
  std::shared_ptr<InterstitialState> shownInterstitial;
  // Has a meaning only while an ad is up and automatic closing is set.
  double fullScreenClosesAt = 0;
  // Counts banner and interstitial loads, failed ones included; video loads are not counted.
  int loadRequests = 0;

  // The hand-over to the worker thread, with its own lock so that the worker can take `mutex`
  // while the main thread waits here.
  std::mutex handoffMutex;
  std::condition_variable wake;
  std::condition_variable finished;
  std::vector<std::function<void()>> batch;
  // Tick sets `batchReady` and clears `batchDone`, the worker does the reverse. Both sides wait on
  // these flags, so a spurious wake-up does no harm and an early notification is not lost.
  bool batchReady = false;
  bool batchDone = false;
  bool quit = false;
  std::thread worker;

  explicit Core(StandInAdSettings s) : settings(s), random(s.seed) {}

  // Callers hold `mutex`.
  void Schedule(double delay, std::function<void()> run) {
    // At time 10 a delay of 0.5 is due at 10.5 and runs in the first Tick at or after that.
    jobs.push_back({now + delay, nextOrder++, std::move(run)});
  }
  void CheckThrow() const {
    if (settings.throwOnCalls)
      throw std::runtime_error("ad network stand-in: the SDK is in a broken state");
  }
  LoadOutcome DrawOutcome() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Both draws are always made, so changing one rate does not reshuffle the other's outcomes.
    double failure = unit(random);
    double fill = unit(random);
    // With a failure rate of 0.1 and a fill rate of 0.8, a load errors in 10% of cases, fills in
    // 0.9 * 0.8 = 72% and finds no ad in 18%.
    if (failure < settings.failureRate) return LoadOutcome::Error;
    return fill < settings.fillRate ? LoadOutcome::Filled : LoadOutcome::NoFill;
  }
  // Returns a copy, so that the caller can release `mutex` before it calls anyone.
  std::vector<VideoAdListener*> Listeners() const { return listeners; }

  // Callers hold `mutex`. Runs on initialisation and again after each video closes, so the next
  // one is fetched without the game asking.
  void LoadVideo() {
    videoLoading = true;
    LoadOutcome outcome = DrawOutcome();
    Schedule(settings.latencySeconds, [this, outcome] {
      std::vector<VideoAdListener*> told;
      {
        std::lock_guard lock(mutex);
        videoLoading = false;
        videoReady = outcome == LoadOutcome::Filled;
        told = Listeners();
      }
      // Called without the lock: a listener that asks IsReady or removes itself takes `mutex`
      // again, and a plain mutex would deadlock.
      for (VideoAdListener* l : told) {
        if (outcome == LoadOutcome::Filled)
          l->OnVideoAdsReady(VideoAdNetwork::kDefaultPlacement);
        else
          l->OnVideoAdsDidError(outcome == LoadOutcome::NoFill ? "no fill" : "network error");
      }
    });
  }

  // Callers hold `mutex`, which is why the events are queued here and not called directly.
  bool CloseFullScreen() {
    using FullScreen = AdPresentation::FullScreen;
    if (fullScreen == FullScreen::None) return false;
    if (fullScreen == FullScreen::Interstitial) {
      // The flag is tested as well as the handler because one can still be set after Destroy. The
      // handler is copied out first, since the reset below may free the state.
      std::function<void()> handler =
          shownInterstitial->destroyed ? nullptr : shownInterstitial->onClosed;
      shownInterstitial.reset();
      if (handler) Schedule(0, std::move(handler));
    } else {
      Schedule(0, [this] {
        std::vector<VideoAdListener*> told;
        {
          std::lock_guard lock(mutex);
          told = Listeners();
        }
        for (VideoAdListener* l : told)
          l->OnVideoAdsDidFinish(VideoAdNetwork::kDefaultPlacement, ShowResult::Finished);
      });
      // Queued after the finish event on purpose: with zero latency both jobs are due at the same
      // time, and the lower order number makes listeners hear "finished" before "ready".
      LoadVideo();
    }
    fullScreen = FullScreen::None;
    return true;
  }

  void WorkerLoop() {
    std::unique_lock lock(handoffMutex);
    for (;;) {
      wake.wait(lock, [this] { return batchReady || quit; });
      // Testing `batchReady` rather than `quit` means that a batch already handed over still runs
      // before the thread ends.
      if (!batchReady) return;
      std::vector<std::function<void()>> work = std::move(batch);
      // A moved-from vector is valid but its contents are unspecified, so it is emptied
      // explicitly.
      batch.clear();
      batchReady = false;
      lock.unlock();
      for (auto& w : work) {
        // A handler that throws must not take the network's thread down with it.
        try {
          w();
        } catch (...) {
        }
      }
      lock.lock();
      // Set under the lock, so Tick cannot miss the notification between testing the flag and
      // going to sleep.
      batchDone = true;
      finished.notify_one();
    }
  }
};

namespace {

class StandInBanner : public BannerView {
 public:
  StandInBanner(std::shared_ptr<StandInAdNetworks::Core> core, std::shared_ptr<BannerState> state)
      : core_(std::move(core)), state_(std::move(state)) {}

  void LoadAd(const AdRequest&) override {
    std::lock_guard lock(core_->mutex);
    core_->CheckThrow();
    ++core_->loadRequests;
    // An empty unit id fails without a draw, so it does not shift the outcomes of later loads.
    LoadOutcome outcome = state_->unitId.empty() ? LoadOutcome::Error : core_->DrawOutcome();
    if (outcome != LoadOutcome::Filled) return;  // the game listens for successes only
    // A shared pointer to the core inside its own queue would be a cycle that could keep it alive.
    // The banner's state is shared, so it outlasts a view dropped during the wait.
    auto core = core_.get();
    core_->Schedule(core_->settings.latencySeconds, [core, state = state_] {
      std::function<void()> handler;
      {
        std::lock_guard lock(core->mutex);
        state->loaded = true;
        // Read at delivery, so a handler set or cleared during the wait takes effect.
        handler = state->onLoaded;
      }
      if (handler) handler();
    });
  }
  void Show() override { Set(true); }
  void Hide() override { Set(false); }
  void SetOnAdLoaded(std::function<void()> handler) override {
    std::lock_guard lock(core_->mutex);
    state_->onLoaded = std::move(handler);
  }

 private:
  void Set(bool shown) {
    std::lock_guard lock(core_->mutex);
    core_->CheckThrow();
    // Remembered even before an ad has loaded; Presentation requires both flags.
    state_->shown = shown;
  }
  std::shared_ptr<StandInAdNetworks::Core> core_;
  std::shared_ptr<BannerState> state_;
};

class StandInInterstitial : public InterstitialAd {
 public:
  StandInInterstitial(std::shared_ptr<StandInAdNetworks::Core> core, std::string unitId)
      : core_(std::move(core)), state_(std::make_shared<InterstitialState>()) {
    state_->unitId = std::move(unitId);
  }

  void LoadAd(const AdRequest&) override {
    std::lock_guard lock(core_->mutex);
    core_->CheckThrow();
    if (state_->destroyed) return;
    ++core_->loadRequests;
    LoadOutcome outcome = state_->unitId.empty() ? LoadOutcome::Error : core_->DrawOutcome();
    if (outcome != LoadOutcome::Filled) return;
    auto core = core_.get();
    core_->Schedule(core_->settings.latencySeconds, [core, state = state_] {
      std::lock_guard lock(core->mutex);
      // Destroy may have come during the latency, and a late load must not revive the unit.
      if (!state->destroyed) state->loaded = true;
    });
  }
  bool IsLoaded() const override {
    std::lock_guard lock(core_->mutex);
    core_->CheckThrow();
    return state_->loaded && !state_->destroyed;
  }
  void Show() override {
    std::lock_guard lock(core_->mutex);
    core_->CheckThrow();
    // Does nothing, without an error or an event, when no ad is loaded or another full-screen ad
    // is up.
    if (!state_->loaded || state_->destroyed ||
        core_->fullScreen != AdPresentation::FullScreen::None)
      return;
    state_->loaded = false;  // one load, one show
    core_->fullScreen = AdPresentation::FullScreen::Interstitial;
    core_->shownInterstitial = state_;
    if (core_->settings.autoCloseSeconds)
      core_->fullScreenClosesAt = core_->now + *core_->settings.autoCloseSeconds;
  }
  // Skips CheckThrow, so a unit can be released even while calls are set to throw. An ad already
  // on screen stays there, and closing it then reports nothing.
  void Destroy() override {
    std::lock_guard lock(core_->mutex);
    state_->destroyed = true;
    state_->loaded = false;
    state_->onClosed = nullptr;
  }
  void SetOnAdClosed(std::function<void()> handler) override {
    std::lock_guard lock(core_->mutex);
    state_->onClosed = std::move(handler);
  }

 private:
  std::shared_ptr<StandInAdNetworks::Core> core_;
  std::shared_ptr<InterstitialState> state_;
};

}  // namespace

StandInAdNetworks::StandInAdNetworks(StandInAdSettings settings)
    : core_(std::make_shared<Core>(settings)) {
  // The plain pointer is enough because the destructor joins the thread before it lets go of the
  // core.
  core_->worker = std::thread([core = core_.get()] { core->WorkerLoop(); });
}

// Jobs still queued are never run. This must not happen inside a handler, since the worker cannot
// join itself.
StandInAdNetworks::~StandInAdNetworks() {
  {
    std::lock_guard lock(core_->handoffMutex);
    core_->quit = true;
  }
  core_->wake.notify_one();
  core_->worker.join();
}

void StandInAdNetworks::SetLatency(double seconds) {
  // Affects later requests; jobs already queued keep their due times.
  std::lock_guard lock(core_->mutex);
  core_->settings.latencySeconds = std::max(0.0, seconds);
}

void StandInAdNetworks::SetFillRate(double rate) {
  std::lock_guard lock(core_->mutex);
  core_->settings.fillRate = std::clamp(rate, 0.0, 1.0);
}

void StandInAdNetworks::SetThrowOnCalls(bool throwOnCalls) {
  std::lock_guard lock(core_->mutex);
  core_->settings.throwOnCalls = throwOnCalls;
}

// Must not be called from a handler: the worker would wait for itself.
void StandInAdNetworks::Tick(double now) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(core_->mutex);
    core_->now = now;
    // Closing comes after `now` is set and before the sort, so its zero-delay events are due
    // already and go out in this same Tick.
    if (core_->fullScreen != AdPresentation::FullScreen::None && core_->settings.autoCloseSeconds &&
        now >= core_->fullScreenClosesAt)
      core_->CloseFullScreen();
    auto& jobs = core_->jobs;
    // Every job has its own order number, so a plain sort keeps equal times in the order they
    // were queued; unlike a stable sort it needs no buffer, and runs every frame while ads load.
    std::sort(jobs.begin(), jobs.end(), [](const Core::Job& a, const Core::Job& b) {
      return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    // A job due exactly now runs: with jobs at 1.0, 1.5 and 2.0, a Tick at 1.5 takes the first
    // two.
    auto firstLater =
        std::find_if(jobs.begin(), jobs.end(), [now](const Core::Job& j) { return j.due > now; });
    for (auto it = jobs.begin(); it != firstLater; ++it) due.push_back(std::move(it->run));
    jobs.erase(jobs.begin(), firstLater);
  }
  if (due.empty()) return;
  // `mutex` is free by now, as it must be, because the jobs lock it while this thread waits. Jobs
  // they queue wait for a later Tick, even with no delay.
  std::unique_lock lock(core_->handoffMutex);
  core_->batch = std::move(due);
  core_->batchReady = true;
  core_->batchDone = false;
  core_->wake.notify_one();
  core_->finished.wait(lock, [this] { return core_->batchDone; });
}

void StandInAdNetworks::Gui() {
  // Without a clock nothing advances here, and the owner calls Tick itself.
  if (clock_) Tick(clock_());
}

bool StandInAdNetworks::CloseFullScreen() {
  std::lock_guard lock(core_->mutex);
  return core_->CloseFullScreen();
}

void StandInAdNetworks::RefreshBanners() {
  std::lock_guard lock(core_->mutex);
  for (auto& weak : core_->banners) {
    auto state = weak.lock();
    if (!state || !state->loaded) continue;
    // Repeats the loaded event without drawing an outcome or counting a request, so a refresh
    // always succeeds.
    core_->Schedule(core_->settings.latencySeconds, [core = core_.get(), state] {
      std::function<void()> handler;
      {
        std::lock_guard inner(core->mutex);
        handler = state->onLoaded;
      }
      if (handler) handler();
    });
  }
}

AdPresentation StandInAdNetworks::Presentation() const {
  std::lock_guard lock(core_->mutex);
  AdPresentation p;
  for (auto& weak : core_->banners)
    if (auto state = weak.lock(); state && state->loaded && state->shown)
      p.banners.push_back({state->unitId, state->size, state->position});
  p.fullScreen = core_->fullScreen;
  if (core_->shownInterstitial) p.fullScreenUnitId = core_->shownInterstitial->unitId;
  if (p.fullScreen == AdPresentation::FullScreen::Video) p.fullScreenUnitId = kDefaultPlacement;
  return p;
}

// Includes hidden banners, which lets BannerCutouts reserve room for one before it is shown.
std::vector<AdPresentation::Banner> StandInAdNetworks::LoadedBanners() const {
  std::lock_guard lock(core_->mutex);
  std::vector<AdPresentation::Banner> loaded;
  for (auto& weak : core_->banners)
    if (auto state = weak.lock(); state && state->loaded)
      loaded.push_back({state->unitId, state->size, state->position});
  return loaded;
}

bool StandInAdNetworks::BannerVisible(AdSize size) const {
  // Presentation locks `mutex` itself, so this method must not hold it.
  for (auto& banner : Presentation().banners)
    if (banner.size == size) return true;
  return false;
}

int StandInAdNetworks::loadRequests() const {
  std::lock_guard lock(core_->mutex);
  return core_->loadRequests;
}

void StandInAdNetworks::Initialize(std::function<void()> onComplete) {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  // Completion does not depend on the fill or failure rate, just on the latency.
  if (onComplete) core_->Schedule(core_->settings.latencySeconds, std::move(onComplete));
}

std::shared_ptr<BannerView> StandInAdNetworks::CreateBannerView(const std::string& unitId,
                                                                AdSize size, AdPosition position) {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  auto state = std::make_shared<BannerState>();
  state->unitId = unitId;
  state->size = size;
  state->position = position;
  core_->banners.push_back(state);
  return std::make_shared<StandInBanner>(core_, state);
}

std::shared_ptr<InterstitialAd> StandInAdNetworks::CreateInterstitial(const std::string& unitId) {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  return std::make_shared<StandInInterstitial>(core_, unitId);
}

void StandInAdNetworks::AddListener(VideoAdListener* listener) {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  // Adding a listener twice has no effect, so it hears each event once.
  if (std::find(core_->listeners.begin(), core_->listeners.end(), listener) ==
      core_->listeners.end())
    core_->listeners.push_back(listener);
}

// Skips CheckThrow, so a listener can leave even while calls are set to throw.
void StandInAdNetworks::RemoveListener(VideoAdListener* listener) {
  std::lock_guard lock(core_->mutex);
  std::erase(core_->listeners, listener);
}

void StandInAdNetworks::Initialize(const std::string& gameId, bool /*testMode*/) {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  if (core_->videoInitialized || core_->videoLoading) return;
  // The error is reported later, like a load's, and `videoInitialized` stays false, so a second
  // call with an id can still succeed.
  if (gameId.empty()) {
    core_->Schedule(core_->settings.latencySeconds, [core = core_.get()] {
      std::vector<VideoAdListener*> told;
      {
        std::lock_guard inner(core->mutex);
        told = core->Listeners();
      }
      for (VideoAdListener* l : told) l->OnVideoAdsDidError("initialisation failed: no game id");
    });
    return;
  }
  core_->videoInitialized = true;
  core_->LoadVideo();
}

bool StandInAdNetworks::IsReady() const {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  // False under an interstitial too, since one full-screen ad is shown at a time.
  return core_->videoReady && core_->fullScreen == AdPresentation::FullScreen::None;
}

void StandInAdNetworks::Show() {
  std::lock_guard lock(core_->mutex);
  core_->CheckThrow();
  if (!core_->videoReady || core_->fullScreen != AdPresentation::FullScreen::None) return;
  core_->videoReady = false;
  core_->fullScreen = AdPresentation::FullScreen::Video;
  if (core_->settings.autoCloseSeconds)
    core_->fullScreenClosesAt = core_->now + *core_->settings.autoCloseSeconds;
  // Queued at once, so it precedes the finish event even when automatic closing is set to zero
  // seconds.
  core_->Schedule(0, [core = core_.get()] {
    std::vector<VideoAdListener*> told;
    {
      std::lock_guard inner(core->mutex);
      told = core->Listeners();
    }
    for (VideoAdListener* l : told) l->OnVideoAdsDidStart(VideoAdNetwork::kDefaultPlacement);
  });
}

}  // namespace gb
