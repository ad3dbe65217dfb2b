// One rendered frame of a small scene, read back and checked for the expected colours in the
// expected places: sky above, lit red box in the middle, green ground below, a magenta UI
// image at the top left. Needs a display: ctest runs it through tools/with-display with
// GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "platform/render/SceneRenderer.h"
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
  void TearDown() override {
    window_.Close();
  }
  Pixel At(int x, int y) const {  // y from the top
    const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void DrawOneFrame(TestGame& game) {
    SceneRenderer renderer(game.engine());
    ASSERT_EQ(renderer.error(), "");
    UiPainter painter(game.engine(), nullptr, nullptr);
    painter.setScreen({kWidth, kHeight});
    renderer.setViewport(kWidth, kHeight);
    game.engine().AddSystem(renderer);
    game.engine().AddSystem(painter);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    game.engine().RunFrame(1.0 / 60);
    ImGui::Render();
    glViewport(0, 0, kWidth, kHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    game.engine().RemoveSystem(renderer);
    game.engine().RemoveSystem(painter);
    EXPECT_EQ(renderer.drawnLastFrame(), 2);
  }

  GlTestWindow window_;
  std::vector<uint8_t> pixels_;
};

TEST_F(RenderedFrame, ShowsSkyBoxGroundAndUiWhereExpected) {
  for (int level : {0, 2}) {
    TestGame game({kScene});
    game.engine().Launch(0);
    game.engine().quality().SetQualityLevel(level, true);
    DrawOneFrame(game);
    SCOPED_TRACE("quality " + std::to_string(level));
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

}  // namespace
}  // namespace gb::test
