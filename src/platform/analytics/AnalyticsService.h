// The analytics event service as the game sees it: custom events with a name and at most one
// whole-number parameter. Sends are fire-and-forget; a failing service may throw.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gb {

struct AnalyticsEvent {
  std::string name;
  std::optional<std::pair<std::string, int>> parameter;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const AnalyticsEvent& event) = 0;
};

/// Keeps the latest events in memory and counts every one by name: the headless stand-in that
/// scenario checks read. A long session sends events without end, so the list is a window.
class RecordingAnalytics : public AnalyticsService {
 public:
  static constexpr size_t kKeptEvents = 256;

  void CustomEvent(const AnalyticsEvent& event) override {
    if (events_.size() == kKeptEvents) events_.pop_front();
    events_.push_back(event);
    ++counts_[event.name];
  }
  /// The latest events, oldest first (at most kKeptEvents).
  const std::deque<AnalyticsEvent>& events() const { return events_; }
  /// Every event of that name so far, however long ago.
  int Count(std::string_view name) const {
    auto it = counts_.find(std::string(name));
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  std::deque<AnalyticsEvent> events_;
  // One entry per event name; the game sends a fixed set of names.
  std::unordered_map<std::string, int> counts_;
};

/// Hands every event to each of its services in turn; one that throws does not keep the event
/// from the others.
class TeeAnalytics : public AnalyticsService {
 public:
  explicit TeeAnalytics(std::vector<AnalyticsService*> services) : services_(std::move(services)) {}
  void CustomEvent(const AnalyticsEvent& event) override {
    bool failed = false;
    for (AnalyticsService* s : services_) {
      try {
        s->CustomEvent(event);
      } catch (...) {
        failed = true;
      }
    }
    if (failed)
      throw std::runtime_error("analytics: a service refused the event '" + event.name + "'");
  }

 private:
  std::vector<AnalyticsService*> services_;
};

}  // namespace gb
