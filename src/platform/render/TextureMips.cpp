#include "platform/render/TextureMips.h"

#include <algorithm>
#include <cassert>

namespace gb {

TextureData HalfLevel(const TextureData& level) {
  assert(!level.empty() && "An empty texture has no smaller level.");
  TextureData half(std::max(1, level.width / 2), std::max(1, level.height / 2));
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      // A side of 1 takes its one texel twice; an odd side leaves its last row or column out.
      int x0 = std::min(2 * x, level.width - 1), x1 = std::min(2 * x + 1, level.width - 1);
      int y0 = std::min(2 * y, level.height - 1), y1 = std::min(2 * y + 1, level.height - 1);
      const uint8_t* a = level.at(x0, y0);
      const uint8_t* b = level.at(x1, y0);
      const uint8_t* c = level.at(x0, y1);
      const uint8_t* d = level.at(x1, y1);
      uint8_t* out = half.at(x, y);
      for (int channel = 0; channel < 4; ++channel)
        out[channel] =
            static_cast<uint8_t>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
    }
  return half;
}

}  // namespace gb
