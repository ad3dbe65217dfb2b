// The GL draw calls of the frame being drawn, by pass. A software rasteriser pays for every
// draw call whatever it draws (its vertex work and a block of memory), so the count is what the
// frame figures show beside the frame time. Process-wide: one window draws at a time.
#pragma once

#include <array>

namespace gb {

enum class DrawPass {
  ShadowMap,     ///< the sun's shadow map
  TextureViews,  ///< cameras drawing into render textures (the mini-map, the mirrors)
  View,          ///< the screen camera's opaque and see-through meshes
  Sky,           ///< the gradient sky and its hills
  Effects,       ///< particles, trails and the lens flare
  Ui,            ///< the UI's draw lists
};

class DrawTally {
 public:
  static constexpr int kPasses = 6;
  using Counts = std::array<int, kPasses>;

  static void Count(DrawPass pass) { ++counts_[static_cast<int>(pass)]; }
  /// This frame's draws so far; Restart empties them for the next frame.
  static const Counts& frame() { return counts_; }
  static void Restart() { counts_ = {}; }
  /// The pass's name as the frame figures print it.
  static const char* Name(DrawPass pass) {
    constexpr const char* kNames[kPasses] = {"shadow map", "texture views", "3D",
                                             "sky",        "effects",       "UI"};
    return kNames[static_cast<int>(pass)];
  }

 private:
  static inline Counts counts_{};
};

}  // namespace gb
