// What each quality level (0 smallest devices, 2 desktops) asks of the renderer.
#pragma once

#include <algorithm>

namespace gb {

struct RenderPreset {
  float drawDistance;  ///< metres; beyond it objects are skipped, fog hides the cut
  float specular;      ///< strength of the sun's highlight, 0 for none
  int cylinderSegments;
  bool gradientSky;
  bool perPixelLight;  ///< off: light and fog per vertex, a flat colour per pixel

  static RenderPreset ForLevel(int level) {
    static constexpr RenderPreset presets[] = {
        {150, 0.0f, 12, false, false},
        {300, 0.25f, 24, true, true},
        {600, 0.4f, 48, true, true},
    };
    return presets[std::clamp(level, 0, 2)];
  }
};

}  // namespace gb
