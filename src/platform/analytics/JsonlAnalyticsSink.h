// The local analytics service: appends one JSON object per event to analytics.jsonl in the data
// folder, moving the file aside to analytics.1.jsonl when it reaches its size limit. A folder
// it cannot write to costs the events, never the game: the fault is logged once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace gb {

class JsonlAnalyticsSink : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kRotatedFileName = "analytics.1.jsonl";
  /// 1 MB holds some ten thousand events, weeks of play, and stays quick to summarise.
  static constexpr uintmax_t kDefaultRotateBytes = 1 << 20;

  /// `clockTicks` gives the local wall clock in 100 ns ticks since 0001-01-01 (Device::NowTicks).
  JsonlAnalyticsSink(std::filesystem::path folder, std::function<int64_t()> clockTicks,
                     uintmax_t rotateBytes = kDefaultRotateBytes);

  void CustomEvent(const AnalyticsEvent& event) override;

  /// The line written for `event` at clock `ticks`, without its line end.
  static std::string Line(const AnalyticsEvent& event, int64_t ticks);
  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(const std::string& line);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::function<int64_t()> clockTicks_;
  uintmax_t rotateBytes_;
  bool reportedFailure_ = false;
};

/// Counts per event name over analytics.1.jsonl and analytics.jsonl in `folder`, one
/// "COUNT NAME" line each, most frequent first; lines that are not events are counted apart.
std::string AnalyticsSummary(const std::filesystem::path& folder);

}  // namespace gb
