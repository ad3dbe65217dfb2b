// The build settings of the ads: test mode, the quick-complete build switch, the unit
// identifiers and the video network's game identifier, read from data/ads.json at start-up.
#pragma once

#include <filesystem>
#include <string>

namespace gb {

struct AdsSettings {
  static constexpr const char* kFileName = "ads.json";

  bool isTestAds = false;
  bool IsJugaadiApk = false;
  std::string gameId;
  std::string InterstitialID;
  std::string InterstitialID_Floored;
  std::string BannerID;
};

/// Reads the settings file; every field must be present with its type. Throws
/// std::runtime_error naming the file and the field otherwise.
AdsSettings LoadAdsSettings(const std::filesystem::path& file);

}  // namespace gb
