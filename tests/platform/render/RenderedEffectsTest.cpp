// One rendered frame with effects over the 3D view, read back: a lens flare in the open glows
// red, one behind a wall does not show through it, and a square particle covers what is behind
// it. Needs a display: run under tools/with-display with GEARBAY_RENDER_TEST=1; elsewhere it
// skips.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/EffectsRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneRenderer.h"
#include "support/GlTestWindow.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;

const char* kScene = R"({"name": "effects", "objects": [
  {"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera", "backgroundColor": "#3366cc",
   "skyTopColor": "#3366cc"}]},
  {"name": "Ground", "scale": [100, 1, 100], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#20c020"}]},
  {"name": "Wall", "position": [-2, 1, 0], "scale": [2, 2, 0.2], "components": [{"type": "MeshRenderer", "color": "#808080"}]},
  {"name": "Hidden", "position": [-2, 1, 2], "components": [{"type": "LensFlare", "color": "#ff2010", "size": 1.2}]},
  {"name": "Open", "position": [2, 1, 0], "components": [{"type": "LensFlare", "color": "#ff2010", "size": 1.2}]},
  {"name": "Speck", "position": [0, 2.2, 0], "components": [{"type": "ParticleSystem", "rateOverTime": 0,
   "speedMin": 0, "speedMax": 0, "lifetimeMin": 100, "lifetimeMax": 100, "startSize": 0.5, "endSize": 0.5,
   "startColor": "#ffff00ff", "endColor": "#ffff00ff", "round": false}]}
]})";

struct Pixel {
  int r, g, b;
};

/// One frame of `game`'s scene at quality 0 with its effects over the 3D view, after the
/// emitter on object `emitter` let one particle go; read back.
struct DrawnFrame {
  std::string error;  ///< what the effects renderer could not build
  int quads = 0;      ///< effect quads it drew
  std::vector<uint8_t> pixels;
  CameraView view;
  /// The pixel at normalised device coordinates `ndc`.
  Pixel At(Vector3 ndc) const {
    int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
        y = static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return Pixel{p[0], p[1], p[2]};
  }
};

DrawnFrame Draw(TestGame& game, const char* emitter) {
  game.engine().quality().SetQualityLevel(0, true);
  game.engine().Launch(0);
  game.engine().Find(emitter)->GetComponent<ParticleSystem>()->Emit(1);
  SceneRenderer scene(game.engine());
  EffectsRenderer effects(game.engine());
  scene.setViewport(kWidth, kHeight);
  scene.Render();
  effects.Render();
  DrawnFrame frame{effects.error(), effects.quadsLastFrame(),
                   std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4),
                   *CameraView::Of(game.engine(), kWidth, kHeight)};
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
  return frame;
}

TEST(RenderedEffects, FlaresGlowUnlessHiddenAndParticlesCover) {
  if (!std::getenv("GEARBAY_RENDER_TEST"))
    GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
  GlTestWindow window;
  ASSERT_EQ(window.Open(kWidth, kHeight), "");
  TestGame game({kScene});
  DrawnFrame frame = Draw(game, "Speck");
  ASSERT_EQ(frame.error, "");
  EXPECT_EQ(frame.quads, 3) << "both flares (the depth test hides one) and the speck";
  auto at = [&](Vector3 world) { return frame.At(*frame.view.ToScreen(world)); };
  Pixel open = at({2, 1, 0}), hidden = at({-2, 1, 2}), speck = at({0, 2.2f, 0});
  EXPECT_TRUE(open.r > 200 && open.r > open.g + 60)
      << "open " << open.r << "," << open.g << "," << open.b;
  EXPECT_TRUE(std::abs(hidden.r - hidden.b) < 40 && hidden.r < 200)
      << "the wall in front, not the glow: " << hidden.r << "," << hidden.g << "," << hidden.b;
  EXPECT_TRUE(speck.r > 230 && speck.g > 230 && speck.b < 40)
      << "speck " << speck.r << "," << speck.g << "," << speck.b;
}

TEST(RenderedEffects, ALeafIsPointedAndNarrowerThanItIsLong) {
  if (!std::getenv("GEARBAY_RENDER_TEST"))
    GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
  GlTestWindow window;
  ASSERT_EQ(window.Open(kWidth, kHeight), "");
  TestGame game({R"({"name": "leaf", "objects": [
    {"name": "Camera", "position": [0, 0, -4], "components": [{"type": "Camera",
     "backgroundColor": "#000000", "skyTopColor": "#000000"}]},
    {"name": "Leaf", "components": [{"type": "ParticleSystem", "rateOverTime": 0, "speedMin": 0,
     "speedMax": 0, "lifetimeMin": 100, "lifetimeMax": 100, "startSize": 2, "endSize": 2,
     "startColor": "#ffff00ff", "endColor": "#ffff00ff", "leaf": true}]}]})"});
  DrawnFrame frame = Draw(game, "Leaf");
  ASSERT_EQ(frame.error, "");
  const CameraView& view = frame.view;
  // Whether the leaf covers the point (x, y) of its 2 m quad, in metres from its middle along the
  // quad's own axes (a particle starts turned at random).
  const ParticleSystem& leaf = *game.engine().Find("Leaf")->GetComponent<ParticleSystem>();
  ASSERT_EQ(leaf.particles().size(), 1u);
  float turn = leaf.particles()[0].rotation * 3.14159265f / 180;
  Vector3 right = view.right * std::cos(turn) + view.up * std::sin(turn);
  Vector3 up = view.up * std::cos(turn) - view.right * std::sin(turn);
  auto covered = [&](float x, float y) {
    Pixel p = frame.At(*view.ToScreen(right * x + up * y));
    return p.r > 200 && p.g > 200 && p.b < 60;
  };
  EXPECT_TRUE(covered(0, 0));
  EXPECT_TRUE(covered(0, 0.6f)) << "long along the quad's up";
  EXPECT_FALSE(covered(0.6f, 0)) << "narrow across";
  EXPECT_FALSE(covered(0.5f, 0.5f)) << "no square corners";
  EXPECT_FALSE(covered(0, 0.95f)) << "pointed at the tip";
}

}  // namespace
}  // namespace gb::test
