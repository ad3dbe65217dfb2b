// An invisible window of the immediate-mode UI over a screen rectangle, for the service overlays
// (ads, the rating sheet). The window runner gives the game no click that the UI wants, so the
// taps inside the window stay off the game's controls underneath; a modal window takes the
// whole pointer, wherever it is, and keeps in front of every other panel.
#pragma once

#include <string>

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

  /// Opens the window for this frame's UI pass; it closes when the object goes.
  OverlayWindow(const char* id, const Rect& area, bool modal);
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

  /// Where the window's contents are drawn, in its place among the UI's windows.
  ImDrawList& drawList() const { return *drawList_; }

  void FillRect(const Rect& r, Color c, float rounding = 0) const;
  void OutlineRect(const Rect& r, Color c, float rounding, float thickness) const;
  /// One line of text centred on `centre`, `size` pixels high, in the UI's default font.
  void TextCentred(const std::string& text, Vector2 centre, float size, Color c) const;
  /// One line of text with its left edge at `left.x`, centred vertically on `left.y`.
  void TextLeft(const std::string& text, Vector2 left, float size, Color c) const;

 private:
  ImDrawList* drawList_ = nullptr;
};

}  // namespace gb
