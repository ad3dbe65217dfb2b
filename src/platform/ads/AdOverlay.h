// Draws what the stand-in ad networks have on screen into the window: banners at their
// positions and a full-screen interstitial or video with a "Close" button, which closes the ad
// through the network (so the game hears the closed event); Esc closes it too. The ads take the
// taps that land on them; while a full-screen ad is up the game underneath gets none. The
// full-screen ad is stacked with the other overlays: opened under one, it waits behind it.
#pragma once

#include "platform/ads/AdOverlayLayout.h"
#include "platform/ads/OverlayStack.h"
#include "platform/ads/StandInAdNetworks.h"
#include "platform/engine/EngineSystem.h"

namespace gb {

class AdOverlay : public EngineSystem {
 public:
  /// The backdrop of a full-screen interstitial and of a video, for checks on a drawn frame.
  static constexpr Color kInterstitialBackdrop{0.07f, 0.30f, 0.55f, 1};
  static constexpr Color kVideoBackdrop{0.04f, 0.04f, 0.05f, 1};
  static constexpr Color kBannerFill{0.97f, 0.97f, 0.95f, 1};

  /// The full-screen ad's name in the overlay stack (and its window's).
  static constexpr const char* kFullScreenId = "##ad-full-screen";

  AdOverlay(StandInAdNetworks& ads, OverlayStack& stack);
  ~AdOverlay() override { stack_.Remove(kFullScreenId); }
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  /// Draws this frame's ads into the UI frame the window has begun; nothing without one.
  void Gui() override;

  /// The layout of the last frame drawn.
  const AdOverlayLayout& layout() const { return layout_; }

 private:
  void DrawBanner(const AdPresentation::Banner& banner, const Rect& area, int index);
  void DrawFullScreen(const AdPresentation& presentation);

  StandInAdNetworks& ads_;
  OverlayStack& stack_;
  AdOverlayLayout layout_;
};

}  // namespace gb
