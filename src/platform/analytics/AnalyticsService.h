// The analytics event service as the game sees it: custom events with a name and at most one
// whole-number parameter. Sends are fire-and-forget; a failing service may throw.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

/// Keeps every event in memory: the headless stand-in that scenario checks read.
class RecordingAnalytics : public AnalyticsService {
 public:
  void CustomEvent(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  int Count(std::string_view name) const {
    int n = 0;
    for (auto& e : events_) n += e.name == name ? 1 : 0;
    return n;
  }

 private:
  std::vector<AnalyticsEvent> events_;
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
    if (failed) throw std::runtime_error("analytics: a service refused the event '" + event.name + "'");
  }

 private:
  std::vector<AnalyticsService*> services_;
};

}  // namespace gb
