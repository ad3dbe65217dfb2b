// One rendered frame of a small scene, read back and checked for the expected colours in the
// expected places: sky above, lit red box in the middle, green ground below, a magenta UI
// image at the top left; and a second scene for materials and the sun's shadow (a missing
// texture's placeholder, a see-through box, the shadow of a post). Needs a display: ctest runs
// it through tools/with-display with GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderPreset.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiPainter.h"
#include "support/GlTestWindow.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;

const char* kScene = R"({"name": "frame", "objects": [
  {"name": "Camera", "position": [0, 2, -6], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": "#3366cc", "skyTopColor": "#3366cc"}]},
  {"name": "Sun", "rotation": [45, 20, 0], "components": [{"type": "Light", "color": "#ffffff", "intensity": 1}]},
  {"name": "Ground", "scale": [100, 1, 100], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#20c020"}]},
  {"name": "Box", "position": [0, 1.2, 0], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#e02020"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceWidth": 320, "referenceHeight": 180}], "children": [
    {"name": "Badge", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [60, 30]},
      {"type": "Image", "color": "#ff00ff"}]}
  ]}
]})";

struct Pixel {
  int r, g, b;
};

class RenderedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("GEARBAY_RENDER_TEST"))
      GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
    ASSERT_EQ(window_.Open(kWidth, kHeight), "");
  }
  void TearDown() override { window_.Close(); }
  Pixel At(int x, int y) const {  // y from the top
    const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }
  struct Drawn {
    int meshes, shadowMap, msaa;
    float viewScale;
  };
  /// With `softwareMsaa` the resolve is what is checked, whatever it costs; without it a
  /// software rasteriser draws the lit presets' view smaller and stretches it.
  Drawn DrawOneFrame(TestGame& game, bool softwareMsaa = true) {
    SceneRenderer renderer(game.engine());
    EXPECT_EQ(renderer.error(), "");
    renderer.allowSoftwareMsaa(softwareMsaa);
    UiPainter painter(game.engine(), nullptr, nullptr);
    painter.setScreen({kWidth, kHeight});
    renderer.setViewport(kWidth, kHeight);
    game.engine().AddSystem(renderer);
    game.engine().AddSystem(painter);
    pixels_ = window_.DrawEngineFrame(game.engine(), kWidth, kHeight);
    EXPECT_EQ(renderer.error(), "") << "the programs this frame needed, linked as it drew";
    game.engine().RemoveSystem(renderer);
    game.engine().RemoveSystem(painter);
    return {renderer.drawnLastFrame(), renderer.shadowMapSizeLastFrame(),
            renderer.msaaSamplesLastFrame(), renderer.viewScaleLastFrame()};
  }
  /// Where a world point shows on the screen of the scene's camera, in pixels from the top left.
  static std::pair<int, int> OnScreen(Vector3 world, Vector3 eye, Vector3 eyeAngles) {
    Matrix4 viewProj = Matrix4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 150) *
                       Matrix4::View(eye, Quaternion::Euler(eyeAngles));
    Vector3 ndc = viewProj.TransformPoint(world);
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }

  GlTestWindow window_;
  std::vector<uint8_t> pixels_;
};

TEST_F(RenderedFrame, ShowsSkyBoxGroundAndUiWhereExpected) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  bool software = renderer && std::string(renderer).find("llvmpipe") != std::string::npos;
  struct Case {
    int level;
    bool softwareMsaa;
  };
  for (Case c : {Case{0, true}, Case{2, true}, Case{1, false}}) {
    TestGame game({kScene});
    game.engine().Launch(0);
    game.engine().quality().SetQualityLevel(c.level, true);
    Drawn drawn = DrawOneFrame(game, c.softwareMsaa);
    SCOPED_TRACE("quality " + std::to_string(c.level) + (c.softwareMsaa ? "" : ", stretched"));
    EXPECT_EQ(drawn.meshes, 2);
    // Stretched only where it was drawn smaller; the UI is drawn over it at full size.
    if (c.softwareMsaa) {
      EXPECT_EQ(drawn.viewScale, 1.0f);
    } else if (software) {
      EXPECT_LT(drawn.viewScale, 1.0f);
    }
    Pixel sky = At(kWidth - 10, 8), box = At(kWidth / 2, kHeight / 2),
          ground = At(kWidth / 2, kHeight - 6), badge = At(10, 10);
    EXPECT_TRUE(sky.b > 150 && sky.r < 100) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_TRUE(box.r > 90 && box.g < box.r / 2 && box.b < box.r / 2)
        << "box " << box.r << "," << box.g << "," << box.b;
    EXPECT_TRUE(ground.g > 60 && ground.r < ground.g / 2 && ground.b < ground.g / 2)
        << "ground " << ground.r << "," << ground.g << "," << ground.b;
    EXPECT_TRUE(badge.r > 240 && badge.g < 20 && badge.b > 240)
        << "badge " << badge.r << "," << badge.g << "," << badge.b;
  }
}

const char* kMaterials = R"({"name": "materials", "objects": [
  {"name": "Camera", "position": [0, 5, -9], "rotation": [25, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": "#3366cc", "skyTopColor": "#3366cc"}]},
  {"name": "Sun", "rotation": [45, 90, 0], "components": [{"type": "Light", "color": "#ffffff",
   "intensity": 1, "ambientColor": "#909090", "shadowStrength": 1}]},
  {"name": "Ground", "position": [0, 0, 150], "scale": [100, 1, 400], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#e0e0e0"}]},
  {"name": "Post", "position": [-2.5, 1.5, 0], "scale": [0.6, 3, 0.6], "components": [{"type": "MeshRenderer", "color": "#808080"}]},
  {"name": "Poster", "position": [2.5, 1.2, 0], "scale": [2.4, 2.4, 0.2], "components": [{"type": "MeshRenderer", "color": "#ffffff", "texture": "not-drawn-yet"}]},
  {"name": "Glass", "position": [0, 0.6, -4], "scale": [1.5, 1.2, 0.2], "components": [{"type": "MeshRenderer", "color": "#0000ff80", "emission": "#0000ff"}]}
]})";

TEST_F(RenderedFrame, ShowsAPlaceholderForAMissingTextureSeesThroughGlassAndCastsTheSunsShadow) {
  const Vector3 eye{0, 5, -9}, eyeAngles{25, 0, 0};
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  bool software = renderer && std::string(renderer).find("llvmpipe") != std::string::npos;
  for (int level : {0, 2}) {
    TestGame game({kMaterials});
    game.engine().Launch(0);
    game.engine().quality().SetQualityLevel(level, true);
    Drawn drawn = DrawOneFrame(game);
    SCOPED_TRACE("quality " + std::to_string(level));
    EXPECT_EQ(drawn.meshes, 4);
    RenderPreset preset = RenderPreset::ForLevel(level);
    EXPECT_EQ(drawn.shadowMap, software ? preset.softwareShadowMapSize : preset.shadowMapSize);
    EXPECT_EQ(drawn.msaa, level == 2 ? 4 : 0);

    // The poster's face: magenta and dark squares both, not one flat colour.
    auto [px, py] = OnScreen({2.5f, 1.2f, -0.1f}, eye, eyeAngles);
    int magenta = 0, dark = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        Pixel p = At(px + dx, py + dy);
        if (p.r > 120 && p.b > 120 && p.g < p.r / 2) ++magenta;
        if (p.r < 40 && p.g < 40 && p.b < 40) ++dark;
      }
    EXPECT_GT(magenta, 20) << "the placeholder's magenta";
    EXPECT_GT(dark, 20) << "the placeholder's black";

    // The glass glows blue (its emission) but still lets the ground behind it show.
    auto [gx, gy] = OnScreen({0, 0.6f, -4.1f}, eye, eyeAngles);
    Pixel glass = At(gx, gy);
    EXPECT_TRUE(glass.b > glass.r + 40 && glass.r > 50)
        << "glass " << glass.r << "," << glass.g << "," << glass.b;

    if (level == 2) {
      // The sun shines towards +x and down at 45 degrees: the post's middle (1.5 m up) shades
      // the ground 1.5 m to its +x side; the same distance to its -x side is in the sun. The
      // ground's middle is far beyond the shadow's reach, as a long strip's is: it still takes
      // the shadow where it passes under the post.
      auto [sx, sy] = OnScreen({-1.0f, 0, 0}, eye, eyeAngles);
      auto [lx, ly] = OnScreen({-4.0f, 0, 0}, eye, eyeAngles);
      Pixel shade = At(sx, sy), sun = At(lx, ly);
      EXPECT_LT(shade.r + 60, sun.r) << "shadow " << shade.r << " against sunlit " << sun.r;
    }
  }
}

// Night: no sun to speak of, one lamp 3 m up with a 5 m reach. The near box's middle is 5.5 m
// from the lamp, out of reach, but its face towards the lamp is within it; the far box is out of
// reach altogether.
const char* kLamp = R"({"name": "lamp", "objects": [
  {"name": "Camera", "position": [0, 4, -10], "rotation": [15, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": "#000000", "skyTopColor": "#000000"}]},
  {"name": "Moon", "rotation": [60, 0, 0], "components": [{"type": "Light", "color": "#101010",
   "intensity": 0.1, "ambientColor": "#080808"}]},
  {"name": "Lamp", "position": [0, 3, 0], "components": [{"type": "Light", "lightType": "Point",
   "color": "#ffffff", "intensity": 3, "range": 5}]},
  {"name": "Ground", "scale": [100, 1, 100], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#c0c0c0"}]},
  {"name": "Near", "position": [5, 1.5, 0], "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "color": "#ffffff"}]},
  {"name": "Far", "position": [-12, 1.5, 0], "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "color": "#ffffff"}]}
]})";

TEST_F(RenderedFrame, ALampLightsWhatItReachesEvenWhereTheThingsMiddleIsOutOfReach) {
  const Vector3 eye{0, 4, -10}, eyeAngles{15, 0, 0};
  TestGame game({kLamp});
  game.engine().Launch(0);
  game.engine().quality().SetQualityLevel(2, true);
  DrawOneFrame(game);
  auto [gx, gy] = OnScreen({0, 0, 0}, eye, eyeAngles);
  auto [nx, ny] = OnScreen({3.5f, 1.5f, 0}, eye, eyeAngles);  // the near box's face to the lamp
  auto [fx, fy] = OnScreen({-10.5f, 1.5f, -1.5f}, eye, eyeAngles);  // the far box's front
  Pixel ground = At(gx, gy), near = At(nx - 2, ny), far = At(fx, fy);
  EXPECT_GT(ground.r, 80) << "the ground under the lamp";
  EXPECT_GT(near.r, 60) << "the near box's face within the lamp's reach";
  EXPECT_LT(far.r, 40) << "the far box";
}

const char* kFarMesh = R"({"name": "far", "objects": [
  {"name": "Camera", "position": [200, 2, -6], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": "#3366cc", "skyTopColor": "#3366cc"}]},
  {"name": "Sun", "rotation": [45, 20, 0], "components": [{"type": "Light", "color": "#ffffff", "intensity": 1}]},
  {"name": "Lot", "components": [{"type": "MeshRenderer", "mesh": "test/farBox", "color": "#e02020"}]}
]})";

TEST_F(RenderedFrame, AMeshMadeInGameIsDrawnWhereItsVerticesAreNotWhereItsObjectIs) {
  // Its object stands at the origin, past the smallest draw distance; its box is 200 m away,
  // in front of the camera, as a merged lot's far trees or a course's terrain are.
  MeshData box = MeshData::Box();
  for (MeshData::Vertex& v : box.vertices) v.position = v.position * 2 + Vector3{200, 1.2f, 0};
  MeshCatalogue::Provide("test/farBox", box);
  TestGame game({kFarMesh});
  game.engine().Launch(0);
  game.engine().quality().SetQualityLevel(0, true);
  EXPECT_EQ(DrawOneFrame(game).meshes, 1);
  Pixel p = At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(p.r > 90 && p.g < p.r / 2 && p.b < p.r / 2) << p.r << "," << p.g << "," << p.b;
}

const char* kMadeLot = R"({"name": "made", "objects": [
  {"name": "Camera", "position": [0, 2, -6], "components": [{"type": "Camera"}]},
  {"name": "Lot", "components": [{"type": "MeshRenderer", "mesh": "test/madeLot", "texture": "test/madeGround"}]},
  {"name": "Kept", "components": [{"type": "MeshRenderer", "mesh": "test/keptBox"}]}
]})";
const char* kNextScene = R"({"name": "next", "objects": [
  {"name": "Camera", "position": [0, 2, -6], "components": [{"type": "Camera"}]},
  {"name": "Kept", "components": [{"type": "MeshRenderer", "mesh": "test/keptBox"}]}
]})";

TEST_F(RenderedFrame, WhatAFinishedSceneMadeForItselfIsLetGoWhenTheNextOneLoads) {
  MeshCatalogue::Provide("test/madeLot", MeshData::Box());
  MeshCatalogue::Provide("test/keptBox", MeshData::Box());
  TestGame game({kMadeLot, kNextScene});
  TextureLibrary::Of(game.engine()).Provide("test/madeGround", TextureData(4, 4));
  game.engine().Launch(0);
  SceneRenderer renderer(game.engine());
  renderer.setViewport(kWidth, kHeight);
  game.engine().AddSystem(renderer);
  window_.DrawEngineFrame(game.engine(), kWidth, kHeight);
  EXPECT_EQ(renderer.drawnLastFrame(), 2);

  game.engine().LoadScene(1);
  game.Frames(1);
  EXPECT_EQ(MeshCatalogue::Find("test/madeLot"), nullptr);
  std::string failure;
  log::Capture capture;  // asking for it now reports it missing
  EXPECT_EQ(TextureLibrary::Of(game.engine()).Readable("test/madeGround", failure), nullptr);
  EXPECT_NE(failure.find("does not exist"), std::string::npos) << failure;
  ASSERT_NE(MeshCatalogue::Find("test/keptBox"), nullptr) << "the next scene still shows it";
  window_.DrawEngineFrame(game.engine(), kWidth, kHeight);
  EXPECT_EQ(renderer.drawnLastFrame(), 1);
  EXPECT_EQ(renderer.error(), "");
  game.engine().RemoveSystem(renderer);
}

}  // namespace
}  // namespace gb::test
