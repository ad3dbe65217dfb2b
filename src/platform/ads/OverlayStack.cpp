#include "platform/ads/OverlayStack.h"

#include <algorithm>
#include <cassert>

namespace gb {

void OverlayStack::Track(std::string_view id, bool up) {
  assert(!id.empty() && "An overlay needs a name to be stacked.");
  auto it = std::find(stack_.begin(), stack_.end(), id);
  if (up && it == stack_.end()) stack_.emplace_back(id);
  if (!up && it != stack_.end()) {
    stack_.erase(it);
    // Coming up again later, it takes the focus again.
    if (focused_ == id) focused_.clear();
  }
}

bool OverlayStack::Contains(std::string_view id) const {
  return std::find(stack_.begin(), stack_.end(), id) != stack_.end();
}

bool OverlayStack::TakeFocus(std::string_view id) {
  if (!IsTop(id) || focused_ == id) return false;
  focused_ = std::string(id);
  return true;
}

}  // namespace gb
