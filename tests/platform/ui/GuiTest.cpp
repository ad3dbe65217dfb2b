// The immediate-mode GUI pass: the layout and repaint steps, the queue of texture draws that
// the window paints, refusing draws made outside OnGUI, and screen-fraction rectangles. The
// RenderedGui case draws a real frame (a queued texture over the UI, a scroll bar's handle);
// it needs a display and GEARBAY_RENDER_TEST=1, as the other rendered frames do, and skips
// elsewhere.
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Gui.h"
#include "support/GlTestWindow.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

std::string Name(GuiEventType type) {
  return type == GuiEventType::Layout    ? "Layout"
         : type == GuiEventType::Repaint ? "Repaint"
                                         : "None";
}

// Draws a corner map the careful way: only when the repaint step asks.
class CornerMap : public Component {
 public:
  std::string texture = "MiniMap";
  void OnGUI() override {
    Steps().push_back(gameObject().name + "." + Name(GuiEvent::current().type));
    if (GuiEvent::current().type == GuiEventType::Repaint)
      Gui::DrawTexture(Gui::ScreenRect(0.7f, 0.05f, 0.25f, 0.3f), texture, {1, 1, 1, 0.8f});
  }
  static void Bind(ClassBinder<CornerMap>& b) { b.field("texture", &CornerMap::texture); }
};

// Asks for the layout step and draws without looking at the step.
class LaidOutBadge : public Component, public GuiLayoutStep {
 public:
  void OnGUI() override {
    Steps().push_back(gameObject().name + "." + Name(GuiEvent::current().type));
    Gui::DrawTexture({10, 20, 64, 64}, "badge");
  }
  static void Bind(ClassBinder<LaidOutBadge>&) {}
};

void Register(BindingRegistry& r) {
  r.Add<CornerMap>("CornerMap");
  r.Add<LaidOutBadge>("LaidOutBadge");
}

const char* kScene = R"({"name": "gui", "objects": [
  {"name": "Map", "components": [{"type": "CornerMap"}]},
  {"name": "Badge", "components": [{"type": "LaidOutBadge"}]},
  {"name": "HiddenMap", "active": false, "components": [{"type": "CornerMap", "texture": "hidden"}]}
]})";

struct ScreenGuard {
  Vector2 saved = Gui::screen();
  ~ScreenGuard() { Gui::setScreen(saved); }
};

TEST(Gui, EachFrameRunsALayoutStepOnlyForComponentsAskingAndOneRepaintStepThatIsDrawnOnce) {
  ScreenGuard guard;
  Gui::setScreen({1000, 500});
  TestGame game({kScene}, Register);
  game.engine().Launch(0);
  Steps().clear();
  game.Frames(3);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Badge.Layout", "Map.Repaint", "Badge.Repaint",
                                               "Badge.Layout", "Map.Repaint", "Badge.Repaint",
                                               "Badge.Layout", "Map.Repaint", "Badge.Repaint"}));
  // Only this frame's draws are queued, in call order; the hidden map draws nothing.
  const auto& drawn = Gui::drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].texture, "MiniMap");
  EXPECT_EQ(drawn[0].rect, (Rect{700, 25, 250, 150}));
  EXPECT_FLOAT_EQ(drawn[0].tint.a, 0.8f);
  EXPECT_EQ(drawn[1].texture, "badge");
  EXPECT_EQ(Gui::drawnScreen(), (Vector2{1000, 500}));
  EXPECT_EQ(GuiEvent::current().type, GuiEventType::None) << "the pass is over";

  // A map switched off stops drawing at the next frame.
  game.engine().Find("Map")->SetActive(false);
  game.Frames(1);
  ASSERT_EQ(Gui::drawn().size(), 1u);
  EXPECT_EQ(Gui::drawn()[0].texture, "badge");
}

TEST(Gui, DrawsOutsideOnGuiAreRefusedAndReportedOncePerTexture) {
  TestGame game({kScene}, Register);
  game.engine().Launch(0);
  game.Frames(1);
  size_t queued = Gui::drawn().size();
  log::Capture capture;
  Gui::DrawTexture({0, 0, 10, 10}, "stray-texture");
  Gui::DrawTexture({0, 0, 10, 10}, "stray-texture");
  EXPECT_EQ(Gui::drawn().size(), queued);
  EXPECT_TRUE(capture.contains("'stray-texture' outside OnGUI")) << capture.text();
  EXPECT_EQ(capture.text().find("stray-texture"), capture.text().rfind("stray-texture"))
      << "reported once: " << capture.text();
}

TEST(Gui, ScreenRectMeasuresFractionsOfTheScreenFromTheTopLeft) {
  ScreenGuard guard;
  struct Case {
    Vector2 screen;
    float x, y, w, h;
    Rect expected;
  };
  const Case cases[] = {
      {{1920, 1080}, 0.75f, 0.1f, 0.2f, 0.3f, {1440, 108, 384, 324}},
      {{1280, 720}, 0, 0, 1, 1, {0, 0, 1280, 720}},
      {{800, 600}, 0.5f, 1, 0.5f, 0, {400, 600, 400, 0}},
  };
  for (const Case& c : cases) {
    Gui::setScreen(c.screen);
    EXPECT_EQ(Gui::ScreenRect(c.x, c.y, c.w, c.h), c.expected) << c.screen.x << "x" << c.screen.y;
  }
}

// Sky, a magenta panel at the top right under where the corner map goes, a half-size scroll bar
// at the bottom left scrolled to its end; the map is a white texture tinted green.
const char* kFrame = R"({"name": "frame", "objects": [
  {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": "#3366cc", "skyTopColor": "#3366cc"}]},
  {"name": "Map", "components": [{"type": "GreenMap"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceWidth": 320, "referenceHeight": 180}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [120, 80]},
      {"type": "Image", "color": "#ff00ff"}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 30]},
      {"type": "Scrollbar", "value": 1, "size": 0.5}]}
  ]}
]})";

class GreenMap : public Component {
 public:
  void OnGUI() override {
    if (GuiEvent::current().type == GuiEventType::Repaint)
      Gui::DrawTexture(Gui::ScreenRect(0.7f, 0.05f, 0.25f, 0.3f), "white", {0.1f, 0.9f, 0.1f, 1});
  }
  static void Bind(ClassBinder<GreenMap>&) {}
};

TEST(RenderedGui, QueuedTexturesDrawOverTheUiAndTheScrollbarShowsItsHandle) {
  if (!std::getenv("GEARBAY_RENDER_TEST"))
    GTEST_SKIP() << "set GEARBAY_RENDER_TEST=1 and run under a display";
  constexpr int kWidth = 320, kHeight = 180;
  GlTestWindow window;
  ASSERT_EQ(window.Open(kWidth, kHeight), "");
  // The GUI's screen stays 1280 x 720: the painter scales the queue onto the smaller window.
  TestGame game({kFrame}, [](BindingRegistry& r) { r.Add<GreenMap>("GreenMap"); });
  game.engine().Launch(0);
  SceneRenderer renderer(game.engine());
  ASSERT_EQ(renderer.error(), "");
  UiPainter painter(game.engine(), nullptr, nullptr);
  painter.setScreen({kWidth, kHeight});
  renderer.setViewport(kWidth, kHeight);
  game.engine().AddSystem(renderer);
  game.engine().AddSystem(painter);
  std::vector<uint8_t> pixels = window.DrawEngineFrame(game.engine(), kWidth, kHeight);
  game.engine().RemoveSystem(renderer);
  game.engine().RemoveSystem(painter);
  auto at = [&](int x, int y) {  // y from the top
    const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  auto map = at(264, 36), panel = at(310, 70), handle = at(150, 165), track = at(50, 165);
  EXPECT_TRUE(map[1] > 200 && map[0] < 60 && map[2] < 60)
      << "map " << map[0] << "," << map[1] << "," << map[2];
  EXPECT_TRUE(panel[0] > 240 && panel[1] < 20 && panel[2] > 240)
      << "panel beside the map " << panel[0] << "," << panel[1] << "," << panel[2];
  EXPECT_TRUE(handle[0] > 200 && handle[1] > 90 && handle[1] < 140 && handle[2] < 70)
      << "handle " << handle[0] << "," << handle[1] << "," << handle[2];
  EXPECT_TRUE(track[0] < 40 && track[1] < 40 && track[2] < 70)
      << "track " << track[0] << "," << track[1] << "," << track[2];
}

}  // namespace
}  // namespace gb::test
