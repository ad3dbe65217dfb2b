// The one component through which the game shows advertising. It lives for the whole run and
// carries the device quality class worked out at start-up.
#pragma once

#include <string>

#include "core/DeviceQuality.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class AdsManager : public Component {
 public:
  /// The surviving instance; set by the first AdsManager to start.
  static inline Ref<AdsManager> Instance;

  bool isTestAds = false;
  bool IsJugaadiApk = false;
  std::string gameId;
  std::string InterstitialID;
  std::string InterstitialID_Floored;
  std::string BannerID;
  bool AllPluginsInitialized = false;
  bool isAdsDisabled = false;
  bool isVideoAdsDisabled = false;
  DeviceQuality Quality = DeviceQuality::Low;

  void Start() override;

  static void Bind(ClassBinder<AdsManager>& b) {
    b.field("isTestAds", &AdsManager::isTestAds);
    b.field("IsJugaadiApk", &AdsManager::IsJugaadiApk);
    b.field("gameId", &AdsManager::gameId);
    b.field("InterstitialID", &AdsManager::InterstitialID);
    b.field("InterstitialID_Floored", &AdsManager::InterstitialID_Floored);
    b.field("BannerID", &AdsManager::BannerID);
    b.field("AllPluginsInitialized", &AdsManager::AllPluginsInitialized);
    b.field("isAdsDisabled", &AdsManager::isAdsDisabled);
    b.field("isVideoAdsDisabled", &AdsManager::isVideoAdsDisabled);
    b.field("Quality", &AdsManager::Quality);
  }

 private:
  /// Device class, rendering quality and the never-sleep screen. Only the first instance of the
  /// run classifies the device; a later copy just sets the rendering level again.
  void ApplyDeviceClass(bool firstOfRun);
};

}  // namespace gb
