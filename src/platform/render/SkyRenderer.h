// The sky behind a 3D view, drawn after its opaque pass on the far plane, so only the pixels
// nothing covers pay for it: the horizon colour paling upwards into the top colour, the sun's
// disc and glow, soft clouds drifting on a plane overhead and two ranges of hazy hills round
// the horizon. The clouds are read from a tile of their density made once, and the hills are a
// ring of flat-coloured triangles, so a pixel of sky costs a texel read and a few products (on a
// software rasteriser each pixel's work is what costs). Needs a current GL context.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Matrix4.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class SkyRenderer {
 public:
  /// What one view's sky looks like.
  struct View {
    Matrix4 viewProj;  ///< the view's, world to clip space
    /// The view ray through the screen's right and top edge and its middle (world directions,
    /// the first two scaled by the tangents of half the field of view).
    Vector3 rayRight, rayUp, rayForward;
    Color horizon, top;  ///< the sky's colour at the horizon (the fog's too) and overhead
    Vector3 toSun;       ///< unit, from the eye towards the sun
    Color sunColor;
    bool outdoors = true;      ///< clouds and hills; indoors only the gradient and the sun
    Vector2 cloudDrift{0, 0};  ///< how far the clouds have moved, in cloud-plane units
  };

  SkyRenderer();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  /// Empty when the shaders compiled; otherwise the compiler's complaint.
  const std::string& error() const { return error_; }
  /// Draws into the bound framebuffer with its depth test on, wherever the depth is still the
  /// cleared far plane. Leaves the depth test on, depth writes on and the usual depth function;
  /// the texture unit 0 holds the cloud tile afterwards.
  void Draw(const View& view);
  /// The colour of the near hills, which the view is cleared to outdoors: it shows under the
  /// horizon wherever the ground ends before it.
  static Color BelowHills(Color horizon);
  /// The part of the screen above the horizon, as the corners of a convex polygon in clip
  /// space (x and y from -1 to 1), in order round it; how many there are (0 when the view
  /// looks wholly under the horizon).
  static int AboveHorizon(const View& view, std::array<Vector2, 5>& corners);

 private:
  void BuildHills();
  void MakeCloudTile();

  std::string error_;
  unsigned skyProgram_ = 0, hillProgram_ = 0;
  unsigned emptyVao_ = 0, hillVao_ = 0, hillVbo_ = 0;
  int hillVertices_ = 0;
  unsigned cloudTile_ = 0;
};

}  // namespace gb
