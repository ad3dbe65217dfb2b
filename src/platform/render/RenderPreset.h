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
  int shadowMapSize;   ///< pixels on a side of the sun's shadow map; 0 for no shadows
  bool softShadows;    ///< filtered shadow edges where the light asks for them
  int msaaSamples;     ///< samples per pixel of the 3D view; 0 for none
  int localLights;     ///< point and spot lights shaded, those nearest the camera first
  /// Share of the screen's width and height the 3D view is drawn at on a software rasteriser
  /// (then stretched to the screen; the UI stays sharp): there every lit pixel costs CPU time.
  float softwareScale;
  /// The shadow map's side there: its pass and the lookups' cache misses grow with it.
  int softwareShadowMapSize;

  static RenderPreset ForLevel(int level) {
    static constexpr RenderPreset presets[] = {
        {150, 0.0f, 12, true, false, 0, false, 0, 0, 1.0f, 0},
        {300, 0.25f, 24, true, true, 1024, false, 2, 4, 0.6f, 1024},
        {600, 0.4f, 48, true, true, 2048, true, 4, 8, 0.7f, 1536},
    };
    return presets[std::clamp(level, 0, 2)];
  }
};

}  // namespace gb
