// Shows a texture in its rectangle: a camera's render texture (the mirrors), or any texture by
// the name the 3D view knows it by (see TextureLibrary). `uvMin`/`uvMax` pick the part shown,
// top left to bottom right; swapping the x values shows it mirrored. Without a window nothing
// draws, and an empty name draws nothing in the window either.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class RawImage : public Component {
 public:
  std::string texture;
  Color color{1, 1, 1, 1};  ///< tints the texture
  Vector2 uvMin{0, 0}, uvMax{1, 1};

  static void Bind(ClassBinder<RawImage>& b) {
    b.field("texture", &RawImage::texture);
    b.field("color", &RawImage::color);
    b.field("uvMin", &RawImage::uvMin);
    b.field("uvMax", &RawImage::uvMax);
  }
};

}  // namespace gb
