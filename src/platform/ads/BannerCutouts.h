// Publishes where the stand-in networks' banners sit, so the game's UI can lay itself out
// around them: the same rectangles the ad overlay draws them in, headless or in a window.
#pragma once

#include "platform/ads/AdOverlayLayout.h"
#include "platform/ads/StandInAdNetworks.h"
#include "platform/ui/ScreenCutouts.h"

namespace gb {

class BannerCutouts : public ScreenCutouts {
 public:
  explicit BannerCutouts(const StandInAdNetworks& ads) : ads_(ads) {}

  std::vector<Rect> Covered(Vector2 screen) const override {
    AdPresentation banners = ads_.Presentation();
    banners.fullScreen = AdPresentation::FullScreen::None;  // a full-screen ad covers the UI anyway
    return AdOverlayLayout::For(banners, screen).banners;
  }

 private:
  const StandInAdNetworks& ads_;
};

}  // namespace gb
