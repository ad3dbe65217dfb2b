// Layout and pointer hit testing of the UI: anchors and pivot, sibling order, raycast filters,
// hidden and non-interactable controls, and clicks reaching a button's bound calls.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr Vector2 kScreen{1280, 720};

TEST(RectTransformPlace, AnchorsPivotAndScale) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    Rect expected;
  };
  const Rect parent{100, 50, 400, 200};
  const Case cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 40},
       1,
       {250, 130, 100, 40}},
      {"top-left pivot, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, 1, {110, 70, 50, 50}},
      {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}, 1, {450, 230, 50, 20}},
      {"stretch with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       1,
       {110, 60, 380, 180}},
      {"scaled by the canvas",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 0},
       {100, 40},
       2,
       {220, 110, 200, 80}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    EXPECT_EQ(rt.Place(parent, c.scale), c.expected) << c.what;
  }
}

// Two overlapping buttons under a panel: "Back" (left half of the screen) and "Front", drawn
// later, covering the middle; a hidden button and a non-interactable one elsewhere; a radial
// image filled to a quarter (the top-right quadrant) over a button at the bottom.
const char* kScene = R"({"name": "ui", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Back", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
        {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]},
      {"name": "Front", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "color": "#ff0000"},
        {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}],
       "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go"}]}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100]},
        {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]},
      {"name": "Locked", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]},
        {"type": "Button", "interactable": false, "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]},
      {"name": "Under", "components": [
        {"type": "RectTransform", "anchorMin": [0.75, 1], "anchorMax": [0.75, 1], "pivot": [0.5, 1], "sizeDelta": [100, 100]},
        {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]},
      {"name": "Dial", "components": [
        {"type": "RectTransform", "anchorMin": [0.75, 1], "anchorMax": [0.75, 1], "pivot": [0.5, 1], "sizeDelta": [100, 100]},
        {"type": "Image", "fillMethod": "Radial360", "fillAmount": 0.25},
        {"type": "Button"}]}
    ]}
  ]}
]})";

struct UiFixture : ::testing::Test {
  TestGame game{{kScene}, RegisterProbe};
  EventSystem* events = nullptr;
  Probe* target = nullptr;

  void SetUp() override {
    game.engine().Launch(0);
    events = game.engine().FindObjectOfType<EventSystem>();
    target = game.engine().FindObjectOfType<Probe>();
    ASSERT_TRUE(events && target);
  }
  std::string HitAt(Vector2 p) {
    auto elements = UiLayout::Collect(events->InputScenes(), kScreen);
    const UiElement* hit = UiLayout::Raycast(elements, p);
    return hit ? hit->object->name : "nothing";
  }
  void Click(Vector2 p) {
    events->PointerDown(p, kScreen);
    events->PointerUp(p, kScreen);
  }
};

TEST_F(UiFixture, TheLaterSiblingIsHitWhereControlsOverlap) {
  EXPECT_EQ(HitAt({640, 360}), "Front") << "the label lets the pointer through to its button";
  EXPECT_EQ(HitAt({545, 360}), "Front");
  EXPECT_EQ(HitAt({535, 360}), "Back");
  EXPECT_EQ(HitAt({1000, 100}), "nothing") << "a panel without an image takes no pointer";
}

TEST_F(UiFixture, RaycastFilterPassesTheUnfilledPartThrough) {
  // The dial spans x 910..1010, y 620..720; its filled quarter is the top right.
  EXPECT_EQ(HitAt({990, 640}), "Dial");
  EXPECT_EQ(HitAt({930, 700}), "Under");
}

TEST_F(UiFixture, HiddenObjectsAreNeitherListedNorHit) {
  auto elements = UiLayout::Collect(events->InputScenes(), kScreen);
  for (const UiElement& e : elements) EXPECT_NE(e.object->name, "Hidden");
  EXPECT_EQ(HitAt({1250, 30}), "nothing");
}

TEST_F(UiFixture, ClicksFireOnlyInteractableControlsUnderBothPressAndRelease) {
  Click({640, 360});
  EXPECT_EQ(target->pings, 1);
  EXPECT_EQ(events->currentSelectedGameObject.get()->name, "Front");

  Click({1250, 700});  // the locked button swallows the click and fires nothing
  Click({1250, 30});   // where the hidden button would be
  EXPECT_EQ(target->pings, 1);

  // Pressed on one control and released on another: no click.
  events->PointerDown({100, 100}, kScreen);
  events->PointerUp({640, 360}, kScreen);
  EXPECT_EQ(target->pings, 1);

  Click({930, 700});  // through the dial's empty part onto the button below
  EXPECT_EQ(target->pings, 2);
}

TEST_F(UiFixture, KeyboardSelectionSkipsHiddenAndLockedControls) {
  std::vector<std::string> visited;
  for (int i = 0; i < 5; ++i) {
    events->MoveSelection(+1, kScreen);
    visited.push_back(events->currentSelectedGameObject.get()->name);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Back", "Front", "Under", "Dial", "Back"}));
  EXPECT_EQ(events->Submit(), "");
  EXPECT_EQ(target->pings, 1);
}

TEST(CanvasScale, FitsTheReferenceScreenTimesThePlayersUiScale) {
  Canvas canvas;  // 1280x720 reference
  struct Case {
    Vector2 screen;
    float userScale;
    float expected;
  };
  const Case cases[] = {
      {{1280, 720}, 1, 1},
      {{3840, 2160}, 1, 3},  // a 4K window: the same layout, three times the pixels
      {{1280, 1024}, 1, 1},  // taller: the width decides
      {{2560, 1440}, 1.25f, 2.5f},
      {{1280, 720}, 9, 1.5f},  // a stored scale out of range is held to the slider's ends
      {{1280, 720}, 0, 0.75f},
  };
  for (const Case& c : cases) {
    Canvas::userScale = c.userScale;
    EXPECT_FLOAT_EQ(canvas.ScaleFor(c.screen), c.expected)
        << c.screen.x << "x" << c.screen.y << " at " << c.userScale;
  }
  Canvas::userScale = 1;
}

TEST(ImageFill, HorizontalAndRadial) {
  struct Case {
    FillMethod method;
    float amount;
    Vector2 point;
    bool filled;
  };
  const Case cases[] = {
      {FillMethod::None, 0.0f, {0.9f, 0.9f}, true},
      {FillMethod::Horizontal, 0.5f, {0.4f, 0.5f}, true},
      {FillMethod::Horizontal, 0.5f, {0.6f, 0.5f}, false},
      {FillMethod::Horizontal, 0.0f, {0.01f, 0.5f}, false},
      {FillMethod::Radial360, 0.25f, {0.6f, 0.2f}, true},   // top right quadrant
      {FillMethod::Radial360, 0.25f, {0.6f, 0.8f}, false},  // bottom right
      {FillMethod::Radial360, 0.5f, {0.6f, 0.8f}, true},
      {FillMethod::Radial360, 0.5f, {0.4f, 0.8f}, false},  // bottom left
      {FillMethod::Radial360, 1.0f, {0.4f, 0.2f}, true},
      {FillMethod::Radial360, 1.5f, {0.4f, 0.2f}, true},  // over-full reads as full
  };
  for (const Case& c : cases) {
    Image image;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    EXPECT_EQ(image.FilledAt(c.point), c.filled)
        << static_cast<int>(c.method) << " " << c.amount << " at " << c.point.x << "," << c.point.y;
  }
}

TEST(ImageFill, ARingsMiddleLetsPointersThrough) {
  Image ring;
  ring.ringInner = 0.8f;
  EXPECT_FALSE(ring.FilledAt({0.5f, 0.5f}));
  EXPECT_FALSE(ring.FilledAt({0.5f, 0.15f}));  // 0.35 from the centre, inside 0.4
  EXPECT_TRUE(ring.FilledAt({0.5f, 0.05f}));   // on the band
  ring.fillMethod = FillMethod::Radial360;
  ring.fillAmount = 0.25f;
  EXPECT_TRUE(ring.FilledAt({0.9f, 0.45f}));   // on the band, in the filled quarter
  EXPECT_FALSE(ring.FilledAt({0.1f, 0.45f}));  // on the band, past the fill
}

TEST(ColorField, ReadsHexAndRejectsMalformed) {
  EXPECT_EQ(Color::FromHex("#ff000080")->ToHex(), "#ff000080");
  EXPECT_EQ(Color::FromHex("#00ff00")->ToHex(), "#00ff00ff");
  for (const char* bad : {"ff0000", "#ff00", "#gg0000", ""})
    EXPECT_FALSE(Color::FromHex(bad)) << bad;
}

}  // namespace
}  // namespace gb::test
