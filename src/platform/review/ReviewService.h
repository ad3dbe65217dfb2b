// The store's in-app review service as the game sees it: a client asks for a review flow and
// then launches it; both steps finish later, with an error code (0 for none). Completions are
// delivered on the main thread, between frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gb {

/// What the store hands back for one review flow; opaque to the game.
struct ReviewInfo {
  std::string token;
};

/// One asynchronous step. Callers either poll IsDone (a timed sequence waiting on it) or attach
/// a completion callback.
class ReviewTask {
 public:
  static constexpr int kNoError = 0;

  bool IsDone() const { return done_; }
  int Error() const { return error_; }
  const ReviewInfo& Result() const { return result_; }
  /// Runs `callback` when the task completes, or at once if it already has.
  void OnComplete(std::function<void(const ReviewTask&)> callback) {
    if (done_)
      callback(*this);
    else
      callbacks_.push_back(std::move(callback));
  }
  /// For the service: finishes the task and runs its callbacks.
  void Complete(int error, ReviewInfo result = {}) {
    done_ = true;
    error_ = error;
    result_ = std::move(result);
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks) c(*this);
  }

 private:
  bool done_ = false;
  int error_ = kNoError;
  ReviewInfo result_;
  std::vector<std::function<void(const ReviewTask&)>> callbacks_;
};

class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewTask> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewTask> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::shared_ptr<ReviewClient> CreateClient() = 0;
};

}  // namespace gb
