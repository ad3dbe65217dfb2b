// Lens flares: when a glow is drawn (in front of the camera, on the screen, within the far
// plane, lit and shown), how its size follows the brightness, which camera the effects see
// from, and that the sprite sits in front of its lamp.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/EffectBatch.h"
#include "platform/render/LensFlare.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// A mirror camera (drawing into a texture) comes first; the screen's camera looks down +z.
constexpr const char* kScene = R"({"name": "flares", "objects": [
  {"name": "Mirror", "rotation": [0, 180, 0], "components": [{"type": "Camera", "targetTexture": "mirror"}]},
  {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 100}]},
  {"name": "Lamp", "position": [0, 0, 10], "components": [{"type": "LensFlare", "size": 2}]}
]})";

struct Flares {
  Flares() : game({kScene}) {
    game.engine().quality().SetQualityLevel(2, true);
    game.engine().Launch(0);
    lamp = game.engine().Find("Lamp")->GetComponent<LensFlare>();
    view = *CameraView::Of(game.engine(), 1600, 900);
  }
  TestGame game;
  LensFlare* lamp = nullptr;
  CameraView view;
};

TEST(LensFlare, EffectsSeeFromTheScreensCamera) {
  Flares f;
  EXPECT_EQ(f.view.camera->gameObject().name, "Eye");
  EXPECT_FALSE(CameraView::Of(f.game.engine(), 0, 900)) << "no screen, no view";
}

TEST(LensFlare, VisibleOnlyInFrontOnScreenWithinRangeAndLit) {
  Flares f;
  // 16:9 at 60 degrees: 10 m ahead, the picture reaches 10.26 m to each side and 5.77 m up.
  struct Case {
    const char* what;
    Vector3 at;
    float brightness;
    bool visible;
  } cases[] = {
      {"straight ahead", {0, 0, 10}, 1, true},
      {"near the side of the picture", {10, 0, 10}, 1, true},
      {"just past its side", {11, 0, 10}, 1, false},
      {"above the picture", {0, 6.5f, 10}, 1, false},
      {"behind the camera", {0, 0, -10}, 1, false},
      {"behind, off to the side", {3, 1, -0.5f}, 1, false},
      {"beyond the far plane", {0, 0, 150}, 1, false},
      {"dark", {0, 0, 10}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.lamp->transform().setPosition(c.at);
    f.lamp->brightness = c.brightness;
    EXPECT_EQ(f.lamp->ScreenPosition(f.view).has_value(), c.visible);
  }
}

TEST(LensFlare, HiddenObjectShowsNoGlowAndBrightnessSetsTheSize) {
  Flares f;
  EffectBatch batch;
  f.lamp->brightness = 0.5f;
  EXPECT_FLOAT_EQ(f.lamp->drawnSize(), 1);
  batch.AddFlare(*f.lamp, f.view);
  ASSERT_EQ(batch.quadCount(), 1);
  // The sprite is a screen-facing square, as wide as the drawn size, pulled half of that
  // towards the eye so that the lamp's own housing does not cut it.
  const auto& v = batch.vertices();
  EXPECT_NEAR(v[1].x - v[0].x, 1, 1e-4f);
  EXPECT_NEAR(v[3].y - v[0].y, 1, 1e-4f);
  EXPECT_NEAR(v[0].z, 9.5f, 1e-4f);
  f.lamp->gameObject().SetActive(false);
  batch.Clear();
  batch.Collect(f.game.engine(), f.view);
  EXPECT_EQ(batch.quadCount(), 0);
}

}  // namespace
}  // namespace gb::test
