// The shapes the sky is drawn from, worked out on the CPU once so that no pixel has to: the
// cloud field overhead (a tile of sines folded into each other) and the two ranges of hills round
// the horizon, as heights over the horizon by direction.
#pragma once

#include <cstdint>
#include <vector>

namespace gb {

struct SkyShapes {
  /// Cloud-plane units across one tile of the cloud field: every frequency of the field is a
  /// whole multiple of 2π over it, so the field repeats exactly at its edges.
  static constexpr float kCloudTile = 62.831853f;  // 20π

  /// How dense the clouds are at (x, y) on the cloud plane, about -1.75 to 1.75.
  static float CloudDensity(float x, float y);
  /// One tile of the density, `size` by `size` texels (row by row, x along a row), as bytes:
  /// 0 up to density 0.2 (clear sky), rising linearly to 255 at 1.2 (thick white cloud);
  /// what lies outside that range looks the same as its end.
  static std::vector<uint8_t> CloudTile(int size);

  /// Elevation (the sine of the angle over the horizon) of the top of the far and the near
  /// range of hills at azimuth `a` (radians round the vertical).
  static float FarRidge(float a);
  static float NearRidge(float a);
};

}  // namespace gb
