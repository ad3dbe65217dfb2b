// Safe areas: a panel's children keep clear of the screen's cutouts (the ad banners), in the
// largest free strip of the panel, scaled down when their contents would not fit it.
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScreenCutouts.h"
#include "platform/ui/UiLayout.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Each overlapping cutout leaves strips beside, above or below it, and the largest is kept. For
// the large corner, 740 x 720 beside it beats 1280 x 270 below; for the wide one, 1280 x 520 below
// beats 280 x 720 beside.
TEST(SafeAreaFree, TheLargestStripBesideEachCutout) {
  const Rect screen{0, 0, 1280, 720};
  struct Case {
    const char* what;
    std::vector<Rect> covered;
    Rect expected;
  } cases[] = {
      {"nothing covered", {}, screen},
      {"a cutout elsewhere", {{0, 800, 100, 100}}, screen},
      {"a strip across the top: below it", {{352, 0, 576, 90}}, {0, 90, 1280, 630}},
      {"a large corner: beside it", {{0, 0, 540, 450}}, {540, 0, 740, 720}},
      {"a wide corner: below it", {{0, 0, 1000, 200}}, {0, 200, 1280, 520}},
      {"both: beside the corner, then below the strip",
       {{0, 0, 540, 450}, {352, 0, 576, 90}},
       {540, 90, 740, 630}},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeArea::Free(screen, c.covered), c.expected) << c.what;
  // Given a content size, the strip is chosen by how large the contents can be drawn, not by area.
  // Below the corner, 700 px of height would shrink to 520; beside it, 100 x 700 fits whole in 280
  // x 720.
  EXPECT_EQ(SafeArea::Free(screen, {{0, 0, 1000, 200}}, {100, 700}), (Rect{1000, 0, 280, 720}))
      << "tall contents fit larger beside the wide corner than below it";
}

// Reports whatever a test last put in covered, for any screen size, so the banner can change
// between two layouts of one running game.
class FakeCutouts : public ScreenCutouts {
 public:
  std::vector<Rect> covered;
  std::vector<Rect> Covered(Vector2) const override { return covered; }
  std::vector<Rect> Reserved(Vector2, std::string_view) const override { return {}; }
  std::vector<std::string> Slots() const override { return {}; }
};

// A full-screen panel with a backdrop, a title at its top centre and a button at its bottom left.
const char* kScene = R"({"name": "ui", "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "SafeArea", "contentSize": [700, 720]}],
     "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "sizeDelta": [700, 80]}]},
      {"name": "Back", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "sizeDelta": [200, 60]},
        {"type": "Button"}]}]}]}]})";

struct SafeAreaLayout : ::testing::Test {
  // Declared before game so that it is destroyed after it, since the engine's services are handed
  // a pointer to it.
  FakeCutouts cutouts;
  TestGame game{{kScene}};
  void SetUp() override {
    game.engine().services().Provide<ScreenCutouts>(&cutouts);
    game.engine().Launch(0);
  }
  // Collects the elements anew on each call, so a changed cutout shows without running a frame.
  // Rects are keyed by object name, which works because the scene's names are unique.
  std::map<std::string, Rect> Layout(Vector2 screen) {
    std::map<std::string, Rect> rects;
    EventSystem* events = game.engine().FindObjectOfType<EventSystem>();
    for (const UiElement& e : UiLayout::Collect(events->InputScenes(), screen))
      rects[e.object->name] = e.rect;
    return rects;
  }
};

TEST_F(SafeAreaLayout, ChildrenMoveClearOfTheBannerAndShrinkOnlyWhenTheyMustFit) {
  auto plain = Layout({1280, 720});
  EXPECT_EQ(plain["Title"], (Rect{290, 0, 700, 80}));

  cutouts.covered = {{352, 0, 576, 90}};
  auto top = Layout({1280, 720});
  EXPECT_EQ(top["Panel"], (Rect{0, 0, 1280, 720})) << "the backdrop still fills the screen";
  EXPECT_EQ(top["Title"].y, 90) << "below the banner";
  // The content height of 720 has 630 left, a scale of 0.875, so the title becomes 612.5 wide.
  EXPECT_FLOAT_EQ(top["Title"].width, 700 * 630.0f / 720) << "the contents' height fits below";
  EXPECT_EQ(top["Back"].y + top["Back"].height, 720);

  cutouts.covered = {{0, 0, 540, 450}};
  auto corner = Layout({1280, 720});
  // The free strip is 540..1280, 740 wide, so the 700 px contents need no scaling. Its middle is
  // 910, which puts the title's left edge at 560.
  EXPECT_EQ(corner["Title"], (Rect{560, 0, 700, 80})) << "beside the banner, full size";
  EXPECT_EQ(corner["Back"].x, 540);

  cutouts.covered = {{0, 0, 900, 450}};
  auto wide = Layout({1280, 720});
  // By area the strip below, 1280 x 270, would win, but it would scale the contents to 270 / 720 =
  // 0.375. The strip beside, 380 x 720, allows 380 / 700, about 0.54, so it is chosen and the
  // title fills its width.
  EXPECT_FLOAT_EQ(wide["Title"].width, 380) << "scaled to the free width";
  EXPECT_GE(wide["Title"].x, 900);
}

}  // namespace
}  // namespace gb::test
