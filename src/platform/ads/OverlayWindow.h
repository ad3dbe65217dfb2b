// An invisible window of the immediate-mode UI over a screen rectangle, for the service overlays
// (ads, the rating sheet). The window runner gives the game no click that the UI wants, so the
// taps inside the window stay off the game's controls underneath. A modal window belongs to the
// overlay stack: on top, it takes the whole pointer wherever it is and keeps in front of every
// other panel; below another, it is drawn behind that one and takes no input at all.
#pragma once

#include <string>

#include "platform/ads/OverlayStack.h"
#include "platform/ui/UiTypes.h"

struct ImDrawList;

namespace gb {

class OverlayWindow {
 public:
  /// Whether the window has begun a UI frame, the only time an overlay may draw; start-up
  /// frames that run before the window's first frame draw nothing.
  static bool FrameOpen();
  /// Whether a modal overlay was drawn in the latest UI frame. The window asks between frames,
  /// before handing the next frame's keys and taps to the game: the UI's own capture flag only
  /// turns on a frame later, and one frame of keys would slip through under a fresh ad.
  static bool ModalShown();

  /// Opens a plain window (a banner) for this frame's UI pass; it closes when the object goes.
  OverlayWindow(const char* id, const Rect& area);
  /// Opens a modal window, stacked in `stack` under its `id`, which the overlay has tracked as up.
  OverlayWindow(const char* id, const Rect& area, OverlayStack& stack);
  ~OverlayWindow();
  OverlayWindow(const OverlayWindow&) = delete;
  OverlayWindow& operator=(const OverlayWindow&) = delete;

  struct ButtonState {
    bool clicked = false;  ///< pressed and released over the button this frame
    bool hovered = false;
    bool held = false;
  };
  /// An invisible button over `area`; the caller draws it, using the state for feedback.
  ButtonState Button(const char* id, const Rect& area, bool enabled = true);

  /// Whether the window takes input this frame: a plain one, or the top of its stack.
  bool takesInput() const { return takesInput_; }
  /// Esc (the phone's back key) pressed this frame, for the top modal window only: it answers
  /// the overlay the way its dismissing button would.
  bool BackPressed() const;

  /// Where the window's contents are drawn, in its place among the UI's windows.
  ImDrawList& drawList() const { return *drawList_; }

  void FillRect(const Rect& r, Color c, float rounding = 0) const;
  void OutlineRect(const Rect& r, Color c, float rounding, float thickness) const;
  /// One line of text centred on `centre`, `size` pixels high, in the UI's default font.
  void TextCentred(const std::string& text, Vector2 centre, float size, Color c) const;
  /// One line of text with its left edge at `left.x`, centred vertically on `left.y`.
  void TextLeft(const std::string& text, Vector2 left, float size, Color c) const;

 private:
  void Open(const char* id, const Rect& area, bool inputs);

  ImDrawList* drawList_ = nullptr;
  bool takesInput_ = true;
};

}  // namespace gb
