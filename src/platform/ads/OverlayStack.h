// The one owner of the service overlays that cover the game (full-screen ads, the rating
// sheet). They can be up at the same time, so they stack: the one that came up last is on top
// and takes the pointer and the keys; the ones below wait, drawn behind it and deaf to input,
// until it closes and hands input to the next. The top one takes the UI's focus once, as it
// becomes the top, never again every frame: two overlays taking focus in turn would cancel
// every press before its release.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gb {

class OverlayStack {
 public:
  /// Each overlay says once per frame whether it is up; one that comes up goes on top, one that
  /// goes down leaves the stack wherever it was.
  void Track(std::string_view id, bool up);

  bool empty() const { return stack_.empty(); }
  /// The overlay on top; empty when none is up.
  std::string_view top() const { return stack_.empty() ? std::string_view() : stack_.back(); }
  bool IsTop(std::string_view id) const { return !stack_.empty() && stack_.back() == id; }
  bool Contains(std::string_view id) const;

  /// True exactly once for each time `id` becomes the top: the moment to take the focus.
  bool TakeFocus(std::string_view id);

 private:
  std::vector<std::string> stack_;  // bottom first
  std::string focused_;             // the top that has taken the focus
};

}  // namespace gb
