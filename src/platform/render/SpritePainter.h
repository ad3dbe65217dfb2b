// The game's UI pictures, drawn in code as shapes into the UI draw lists, so they stay sharp at
// any size and need no image files: stars, locks, rank medals, player avatars, the country
// flags of the matchmaking screen, and the icons of buttons (pause, play, camera, mirror, gear,
// sound, sound_off, music, restart, home), centred in their box. Shape sprites (star, lock) take
// the image's colour; picture sprites (flags, avatars, medals) are tinted by it. An unknown name
// draws a magenta and black placeholder and is reported once.
#pragma once

#include <string_view>

#include "platform/ui/UiTypes.h"

struct ImDrawList;
struct ImVec2;

namespace gb {

class SpritePainter {
 public:
  /// Draws sprite `name` into `r`; returns false (after the placeholder) for an unknown name.
  static bool Paint(ImDrawList& dl, std::string_view name, const Rect& r, Color tint);
  static bool IsKnown(std::string_view name);
  /// A filled rectangle with rounded corners, looking as ImDrawList::AddRectFilled draws it.
  /// An opaque one is put together from three rectangles and four corner wedges: a software
  /// rasteriser fills big axis-aligned triangles fast, but crawls through the long slivers of
  /// a rounded rectangle's single fan.
  static void FillRounded(ImDrawList& dl, ImVec2 min, ImVec2 max, unsigned colour, float rounding);
};

}  // namespace gb
