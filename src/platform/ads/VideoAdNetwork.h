// The video ad network as the game sees it: one default placement, a listener told about
// readiness, errors, starts and finishes. Listener calls may arrive on any thread.
#pragma once

#include <string>

namespace gb {

enum class ShowResult { Failed, Skipped, Finished };

class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void OnVideoAdsReady(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidError(const std::string& message) = 0;
  virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class VideoAdNetwork {
 public:
  static constexpr const char* kDefaultPlacement = "video";

  virtual ~VideoAdNetwork() = default;
  virtual void AddListener(VideoAdListener* listener) = 0;
  virtual void RemoveListener(VideoAdListener* listener) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// Whether the default placement has a video to show now.
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
};

}  // namespace gb
