// A local stand-in for the store's review service: a request completes on the next frame, a
// launch shows a rating sheet over the game that completes the launch when it closes (its close
// button, or by itself after a few seconds in headless runs). As the store does, it asks a
// player who has rated only once: after a rating is submitted, later launches complete without
// a sheet. Set to fail, every request ends with an error code, as when the store is unreachable.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/review/ReviewService.h"

namespace gb {

struct StandInReviewSettings {
  /// Every request fails with kErrorCode (--review-fail).
  bool fail = false;
  /// Headless runs: the rating sheet closes itself after this many seconds.
  std::optional<double> autoCloseSeconds = std::nullopt;
};

class StandInReviewService : public ReviewService, public EngineSystem {
 public:
  /// The code a failing request reports: the store's "service unavailable".
  static constexpr int kErrorCode = -1;

  explicit StandInReviewService(StandInReviewSettings settings = {}) : settings_(settings) {}

  void SetFail(bool fail) { settings_.fail = fail; }
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  std::shared_ptr<ReviewClient> CreateClient() override;

  /// Completes what is due at time `now`; the engine calls it once per frame through Gui().
  void Tick(double now);
  void Gui() override {
    if (clock_) Tick(clock_());
  }

  bool sheetVisible() const { return sheet_ != nullptr; }
  /// The sheet's close button; false when no sheet is up.
  bool CloseSheet();
  /// The sheet's submit button: closes it and remembers that this player has rated.
  bool SubmitRating();
  bool rated() const { return rated_; }
  int requests() const { return requests_; }
  int launches() const { return launches_; }

  // For the clients it hands out.
  std::shared_ptr<ReviewTask> Request();
  std::shared_ptr<ReviewTask> Launch(const ReviewInfo& info);

 private:
  StandInReviewSettings settings_;
  std::function<double()> clock_;
  double now_ = 0;
  std::vector<std::shared_ptr<ReviewTask>> pendingRequests_;
  std::vector<std::shared_ptr<ReviewTask>> pendingFailures_;
  std::vector<std::shared_ptr<ReviewTask>> pendingLaunches_;  // wait for the sheet
  std::vector<std::shared_ptr<ReviewTask>> pendingQuiet_;     // complete without one
  std::shared_ptr<ReviewTask> sheet_;
  double sheetClosesAt_ = 0;
  int requests_ = 0;
  int launches_ = 0;
  bool rated_ = false;
};

}  // namespace gb
