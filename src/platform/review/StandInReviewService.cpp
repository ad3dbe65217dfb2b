/*
 * Queues the tasks that requests and launches return and completes them later, from Tick, so a
 * caller gets its task back before there is an outcome. Launch picks the queue: failure, quiet
 * success once a rating was submitted, or waiting for the sheet. Tick empties the first two and
 * puts up one waiting launch at a time, whose task stays open until CloseSheet.
 */
#include "platform/review/StandInReviewService.h"

namespace gb {
namespace {

class StandInReviewClient : public ReviewClient {
 public:
  explicit StandInReviewClient(StandInReviewService& service) : service_(service) {}
  std::shared_ptr<ReviewTask> RequestReviewFlow() override { return service_.Request(); }
  std::shared_ptr<ReviewTask> LaunchReviewFlow(const ReviewInfo& info) override {
    return service_.Launch(info);
  }

 private:
  StandInReviewService& service_;
};

}  // namespace

std::shared_ptr<ReviewClient> StandInReviewService::CreateClient() {
  return std::make_shared<StandInReviewClient>(*this);
}

std::shared_ptr<ReviewTask> StandInReviewService::Request() {
  ++requests_;
  auto task = std::make_shared<ReviewTask>();
  pendingRequests_.push_back(task);
  return task;
}

std::shared_ptr<ReviewTask> StandInReviewService::Launch(const ReviewInfo& info) {
  ++launches_;
  auto task = std::make_shared<ReviewTask>();
  // For a launch the fail setting counts now; for a request it is read in Tick, when the answer is
  // given.
  if (settings_.fail || info.token.empty()) {
    pendingFailures_.push_back(task);
    return task;
  }
  (rated_ ? pendingQuiet_ : pendingLaunches_).push_back(task);
  return task;
}

void StandInReviewService::Tick(double now) {
  now_ = now;
  // Requests answer one frame after they were made, as the store answers asynchronously.
  auto requests = std::move(pendingRequests_);
  // Each queue is emptied before its tasks complete, so a request or launch added meanwhile joins
  // a fresh queue, not the vector being walked.
  pendingRequests_.clear();
  auto failures = std::move(pendingFailures_);
  pendingFailures_.clear();
  for (auto& task : failures) task->Complete(kErrorCode);
  auto quiet = std::move(pendingQuiet_);
  pendingQuiet_.clear();
  for (auto& task : quiet) task->Complete(ReviewTask::kNoError);
  for (auto& task : requests) {
    if (settings_.fail)
      task->Complete(kErrorCode);
    else
      task->Complete(ReviewTask::kNoError,
                     ReviewInfo{"standin-review-" + std::to_string(requests_)});
  }
  if (!sheet_ && !pendingLaunches_.empty()) {
    sheet_ = pendingLaunches_.front();
    pendingLaunches_.erase(pendingLaunches_.begin());
    // With autoCloseSeconds 3, a sheet put up at 10 closes at the first Tick at or after 13.
    // Without a value the 0 is never used, since the close below needs the setting.
    sheetClosesAt_ = now + settings_.autoCloseSeconds.value_or(0);
  }
  if (sheet_ && settings_.autoCloseSeconds && now >= sheetClosesAt_) CloseSheet();
}

bool StandInReviewService::CloseSheet() {
  if (!sheet_) return false;
  // The sheet is down before its task completes, so whatever the completion runs finds none up.
  auto task = std::move(sheet_);
  sheet_.reset();
  task->Complete(ReviewTask::kNoError);
  return true;
}

bool StandInReviewService::SubmitRating() {
  if (!sheet_) return false;
  // Set before closing, so a launch made while the task completes is already a quiet one.
  rated_ = true;
  return CloseSheet();
}

}  // namespace gb
