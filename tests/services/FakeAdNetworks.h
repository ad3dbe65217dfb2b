// Ad networks for AdsManager tests: every answer is immediate and set by the test, and every
// show is written down as "floored", "simple" or "video" (by unit identifier).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/DisplayAdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"

namespace gb::test {

// Plays both networks in one object, so display and video shows land in a single list in the order
// they happened. It keeps shared ownership of the banners and units it creates, which lets a test
// inspect them after the manager has let go.
class FakeAdNetworks : public DisplayAdNetwork, public VideoAdNetwork {
 public:
  bool videoReady = false;
  // While true, each method that calls Check throws. Showing an interstitial or a video does not
  // call it.
  bool throwing = false;
  std::vector<std::string> shows;
  int interstitialsCreated = 0;
  int bannersCreated = 0;
  int displayInitializations = 0;
  std::vector<std::function<void()>> closeHandlers;
  std::vector<std::function<void()>> bannerHandlers;
  // Not owned: a listener has to remove itself before it is destroyed.
  std::vector<VideoAdListener*> listeners;

  struct Banner : BannerView {
    FakeAdNetworks* n;
    bool visible = false;
    explicit Banner(FakeAdNetworks* net) : n(net) {}
    void LoadAd(const AdRequest&) override { n->Check(); }
    void Show() override {
      n->Check();
      visible = true;
    }
    void Hide() override {
      n->Check();
      visible = false;
    }
    void SetOnAdLoaded(std::function<void()> h) override {
      // Handlers are added and never removed, so a test can fire one repeatedly or long after the
      // load.
      n->bannerHandlers.push_back(std::move(h));
    }
  };
  struct Unit : InterstitialAd {
    FakeAdNetworks* n;
    std::string id;
    bool destroyed = false;
    Unit(FakeAdNetworks* net, std::string unitId) : n(net), id(std::move(unitId)) {}
    bool isLoaded = false;
    // Requesting an ad never makes it loaded; a test does that through isLoaded or SetLoaded.
    void LoadAd(const AdRequest&) override { n->Check(); }
    bool IsLoaded() const override {
      n->Check();
      return !destroyed && isLoaded;
    }
    void Show() override {
      n->shows.push_back(id);
      // One load is good for one show, so the unit is no longer ready afterwards.
      isLoaded = false;
    }
    void Destroy() override { destroyed = true; }
    void SetOnAdClosed(std::function<void()> h) override {
      // Empty handlers are skipped, so clearing a callback does not shift the indexes that tests
      // rely on.
      if (h) n->closeHandlers.push_back(std::move(h));
    }
  };
  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::shared_ptr<Unit>> units;

  /// Marks every live, undestroyed unit with that identifier loaded or not.
  void SetLoaded(const std::string& id, bool value) {
    // Units sharing an identifier all change together, and an unknown identifier changes nothing.
    for (auto& u : units)
      if (u->id == id && !u->destroyed) u->isLoaded = value;
  }

  void Check() const {
    if (throwing) throw std::runtime_error("fake network down");
  }
  void Initialize(std::function<void()> done) override {
    Check();
    ++displayInitializations;
    // Completion is reported before Initialize returns, so a caller must be ready for its callback
    // during the call.
    done();
  }
  // Identifier, size and position are ignored; tests tell banners apart by the order of creation.
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
    Check();
    ++bannersCreated;
    banners.push_back(std::make_shared<Banner>(this));
    return banners.back();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& id) override {
    Check();
    ++interstitialsCreated;
    units.push_back(std::make_shared<Unit>(this, id));
    return units.back();
  }
  std::string TestBannerUnitId() const override { return "test-banner"; }
  std::string TestInterstitialUnitId() const override { return "test-interstitial"; }
  void AddListener(VideoAdListener* l) override { listeners.push_back(l); }
  void RemoveListener(VideoAdListener* l) override { std::erase(listeners, l); }
  void Initialize(const std::string&, bool) override { Check(); }
  bool IsReady() const override {
    Check();
    return videoReady;
  }
  void Show() override {
    shows.push_back("video");
    videoReady = false;
  }
};

}  // namespace gb::test
