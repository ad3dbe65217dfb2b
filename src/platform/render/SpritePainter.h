// The game's UI pictures, drawn in code as shapes into the UI draw lists, so they stay sharp at
// any size and need no image files: stars, locks, rank medals, player avatars, the country
// flags of the matchmaking screen, and the icons of buttons (pause, play, camera, mirror, gear,
// sound, sound_off, music, restart, home, the steering arrows, the door mirrors, the top view and
// the steering wheel), centred in their box. Shape sprites (star, lock) take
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
  /// A sector of the ring between radii `inner` and `outer` (a disc's sector for inner 0), from
  /// angle `from` over `sweep` (radians clockwise from twelve o'clock; negative turns back),
  /// as one strip of quads between the radii with a smoothed outer edge. A software rasteriser
  /// then shades only the ring's own pixels, where a fan from the centre pays for the hidden
  /// middle and crawls through its long slivers.
  static void FillRing(ImDrawList& dl, ImVec2 centre, float inner, float outer, float from,
                       float sweep, unsigned colour);
};

}  // namespace gb
