// Local stand-ins for the display and video ad networks, for machines without either. They
// behave like the real SDKs where the game can tell: loads finish after a latency and may go
// unfilled, callbacks arrive on a worker thread, full-screen ads cover the screen until closed.
//
// Determinism: the latency counts on the game's clock, not the wall clock. Every frame the main
// thread calls Tick(now) (the engine does it through the Gui hook); Tick hands the work that is
// due to the worker thread and waits until the worker has delivered it. Callbacks therefore run
// off the main thread, as the real networks deliver them, yet always land in the same frame of
// a scripted run, whatever the machine.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/DisplayAdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/engine/EngineSystem.h"

namespace gb {

struct StandInAdSettings {
  /// Seconds from a load request to its answer (--ads-latency MS).
  double latencySeconds = 0.5;
  /// Share of load requests that get an ad, 0..1 (--ads-fill); the rest go unfilled.
  double fillRate = 1.0;
  /// Share of load requests that fail with a network error, drawn before the fill.
  double failureRate = 0.0;
  /// Headless runs: a shown full-screen ad closes itself after this many seconds, as if the
  /// player had pressed its close button. Unset: it waits for CloseFullScreen.
  std::optional<double> autoCloseSeconds = std::nullopt;
  uint64_t seed = 1;
  /// Every call throws, like an SDK in a broken state; for the game's error handling.
  bool throwOnCalls = false;
};

/// What the stand-ins put on screen, for the window to draw and for checks to read.
struct AdPresentation {
  struct Banner {
    std::string unitId;
    AdSize size;
    AdPosition position;
  };
  enum class FullScreen { None, Interstitial, Video };
  std::vector<Banner> banners;  ///< loaded and shown
  FullScreen fullScreen = FullScreen::None;
  std::string fullScreenUnitId;
};

class StandInAdNetworks : public DisplayAdNetwork, public VideoAdNetwork, public EngineSystem {
 public:
  static constexpr const char* kTestBannerId = "standin-test-banner";
  static constexpr const char* kTestInterstitialId = "standin-test-interstitial";

  explicit StandInAdNetworks(StandInAdSettings settings = {});
  ~StandInAdNetworks() override;
  StandInAdNetworks(const StandInAdNetworks&) = delete;
  StandInAdNetworks& operator=(const StandInAdNetworks&) = delete;

  /// Changes take effect for requests made from now on.
  void SetLatency(double seconds);
  void SetFillRate(double rate);
  void SetThrowOnCalls(bool throwOnCalls);
  /// Where Gui() reads the time from; the app points it at the engine's unscaled time.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  /// Main thread: delivers, on the worker thread, everything due at game time `now`, and
  /// returns once it has been delivered.
  void Tick(double now);
  void Gui() override;

  /// The close button of the full-screen ad on screen; false when none is showing.
  bool CloseFullScreen();
  /// A network-side refresh: every loaded banner loads again and fires its loaded event.
  void RefreshBanners();

  AdPresentation Presentation() const;
  bool BannerVisible(AdSize size) const;
  /// Every banner that holds an ad, shown or hidden: the slots the game may show at any moment.
  std::vector<AdPresentation::Banner> LoadedBanners() const;
  /// Load requests of every kind received so far (banners, interstitials, video).
  int loadRequests() const;

  // DisplayAdNetwork
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::string TestBannerUnitId() const override { return kTestBannerId; }
  std::string TestInterstitialUnitId() const override { return kTestInterstitialId; }

  // VideoAdNetwork
  void AddListener(VideoAdListener* listener) override;
  void RemoveListener(VideoAdListener* listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady() const override;
  void Show() override;

  struct Core;  // shared with the ad objects handed out, which may outlive a frame

 private:
  std::shared_ptr<Core> core_;
  std::function<double()> clock_;
};

}  // namespace gb
