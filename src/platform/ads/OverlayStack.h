// The one owner of the service overlays that cover the game (full-screen ads, the rating
// sheet). They can be up at the same time, so they stack: the one that came up last is on top
// and takes the pointer and the keys; the ones below wait, drawn behind it and deaf to input,
// until it closes and hands input to the next. The top one takes the UI's focus once, as it
// becomes the top, never again every frame: two overlays taking focus in turn would cancel
// every press before its release.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class OverlayStack {
 public:
  /// An overlay joins with the question whether it is up; it leaves when it goes.
  void Add(std::string id, std::function<bool()> up);
  void Remove(std::string_view id);
  /// Asks every overlay again: one that came up goes on top, one that went down leaves the
  /// stack wherever it was. Each overlay calls it before it draws, so none draws by a state a
  /// frame old (the one below would stay deaf for a frame after the top one closed).
  void Update();

  bool empty() const { return stack_.empty(); }
  /// The overlay on top; empty when none is up.
  std::string_view top() const { return stack_.empty() ? std::string_view() : stack_.back(); }
  bool IsTop(std::string_view id) const { return !stack_.empty() && stack_.back() == id; }
  bool Contains(std::string_view id) const;

  /// True exactly once for each time `id` becomes the top: the moment to take the focus.
  bool TakeFocus(std::string_view id);

 private:
  struct Member {
    std::string id;
    std::function<bool()> up;
  };
  std::vector<Member> members_;     // in the order they joined
  std::vector<std::string> stack_;  // those up, bottom first
  std::string focused_;             // the top that has taken the focus
};

}  // namespace gb
