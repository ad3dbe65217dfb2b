// Publishes where the stand-in networks' banners sit, so the game's UI can lay itself out
// around them: the same rectangles the ad overlay draws them in, headless or in a window. The
// slots are named as the game names the banners: "banner" (the standard one across the top)
// and "largebanner" (the medium rectangle).
#pragma once

#include <string_view>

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

  std::vector<Rect> Reserved(Vector2 screen, std::string_view slot) const override {
    AdPresentation hidden;
    AdPresentation shown = ads_.Presentation();
    for (const AdPresentation::Banner& banner : ads_.LoadedBanners()) {
      if (SlotName(banner.size) != slot) continue;
      bool onScreen = false;
      for (const AdPresentation::Banner& s : shown.banners)
        onScreen = onScreen || (s.size == banner.size && s.unitId == banner.unitId);
      if (!onScreen) hidden.banners.push_back(banner);
    }
    return AdOverlayLayout::For(hidden, screen).banners;
  }

  std::vector<std::string> Slots() const override {
    return {std::string(SlotName(AdSize::Banner)), std::string(SlotName(AdSize::MediumRectangle))};
  }

 private:
  static std::string_view SlotName(AdSize size) {
    return size == AdSize::Banner ? "banner" : "largebanner";
  }

  const StandInAdNetworks& ads_;
};

}  // namespace gb
