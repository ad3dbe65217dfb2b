// The smaller levels of a texture, made on the CPU. The GL can make them itself, but on the
// software renderer its first glGenerateMipmap compiles a blit shader, which cost the first
// frame of a scene with textures about 40 ms; a box filter over a few small textures costs
// well under one.
#pragma once

#include "platform/render/TextureData.h"

namespace gb {

/// The next level down: half as wide and high (rounded down, at least 1), each texel the
/// rounded mean of the up to 2 x 2 texels it covers.
TextureData HalfLevel(const TextureData& level);

}  // namespace gb
