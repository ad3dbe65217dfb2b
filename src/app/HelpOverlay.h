// The controls sheet F1 brings up over the game: a rounded dark panel in the middle of the
// window with the keys, the pointer and the gamepad in two columns, each a key and what it
// does. It stays where it is (nothing drags it), keeps presses on it from reaching the game
// behind, and F1 or Esc closes it.
#pragma once

#include "platform/ui/UiTypes.h"

struct ImFont;

namespace gb {

class HelpOverlay {
 public:
  /// Draws the sheet into the window's UI frame for a window of `screen` pixels.
  static void Draw(Vector2 screen, ImFont* regular, ImFont* bold);
  /// The panel's place for a window of `screen` pixels: centred, scaled down to fit.
  static Rect PanelRect(Vector2 screen);
};

}  // namespace gb
