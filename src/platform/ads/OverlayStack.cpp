/*
 * Update polls the members and keeps those that are up in order of arrival; TakeFocus compares the
 * top with the last overlay that took the focus.
 */
#include "platform/ads/OverlayStack.h"

#include <algorithm>
#include <cassert>

namespace gb {

void OverlayStack::Add(std::string id, std::function<bool()> up) {
  assert(!id.empty() && up && "An overlay joins the stack with a name and a state.");
  assert(
      std::none_of(members_.begin(), members_.end(), [&](const Member& m) { return m.id == id; }) &&
      "Two overlays share a name in the stack.");
  members_.push_back({std::move(id), std::move(up)});
}

void OverlayStack::Remove(std::string_view id) {
  std::erase_if(members_, [&](const Member& m) { return m.id == id; });
  std::erase(stack_, id);
  if (focused_ == id) focused_.clear();
}

void OverlayStack::Update() {
  // Two overlays found newly up in one pass stack in joining order, the later joiner on top.
  for (const Member& m : members_) {
    bool up = m.up();
    auto it = std::find(stack_.begin(), stack_.end(), m.id);
    if (up && it == stack_.end()) stack_.push_back(m.id);
    if (!up && it != stack_.end()) {
      stack_.erase(it);
      // Coming up again later, it takes the focus again.
      if (focused_ == m.id) focused_.clear();
    }
  }
}

bool OverlayStack::Contains(std::string_view id) const {
  return std::find(stack_.begin(), stack_.end(), id) != stack_.end();
}

bool OverlayStack::TakeFocus(std::string_view id) {
  // If B covers A and takes the focus, A gets true again once B has closed.
  if (!IsTop(id) || focused_ == id) return false;
  focused_ = std::string(id);
  return true;
}

}  // namespace gb
