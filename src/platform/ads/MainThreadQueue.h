// Hands work from network threads to the game's main thread: any thread posts, the main thread
// drains once per frame, so the posted work touches game state only where the game runs.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace gb {

class MainThreadQueue {
 public:
  /// Safe from any thread.
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }

  /// Main thread only: runs everything posted so far, oldest first. Work posted while draining
  /// waits for the next drain, so one drain always ends.
  void Drain() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(pending_);
    }
    for (auto& work : running_) {
      // One failing callback must not drop the ones queued behind it.
      try {
        work();
      } catch (const std::exception& e) {
        log::error(std::string("network callback failed: ") + e.what());
      }
    }
    running_.clear();
  }

  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // main thread only; kept to reuse its storage
};

}  // namespace gb
