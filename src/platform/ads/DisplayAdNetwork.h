// The display ad network as the game sees it: banners and interstitials, shaped like the
// network's SDK so a real adapter can take the stand-in's place. Callbacks may arrive on any
// thread; whoever subscribes hands them to its own thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gb {

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, TopLeft };

/// An ad request; the game sends no targeting, so it carries nothing.
struct AdRequest {};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Fired on every successful load, refreshes included. An empty function unsubscribes.
  virtual void SetOnAdLoaded(std::function<void()> handler) = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  /// Releases the unit; it must not be used afterwards.
  virtual void Destroy() = 0;
  /// Fired once the player closed the shown ad. An empty function unsubscribes.
  virtual void SetOnAdClosed(std::function<void()> handler) = 0;
};

class DisplayAdNetwork {
 public:
  virtual ~DisplayAdNetwork() = default;
  /// Starts the network; `onComplete` runs once it is ready to serve (on any thread).
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;

  /// The unit identifiers the network publishes for test builds.
  virtual std::string TestBannerUnitId() const = 0;
  virtual std::string TestInterstitialUnitId() const = 0;
};

}  // namespace gb
