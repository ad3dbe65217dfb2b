// Scroll bars: clamped and stepped values, the handle's place in each direction, dragging it,
// and a scroll view whose bars follow its content and move it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr Vector2 kScreen{1280, 720};

TEST(Scrollbar, ValuesAreClampedAndSnappedToTheSteps) {
  struct Case {
    int steps;
    float set, expected;
  };
  const Case cases[] = {
      {0, -0.5f, 0},     {0, 1.5f, 1},      {0, 0.37f, 0.37f}, {0, NAN, 0},
      {5, 0.37f, 0.25f}, {5, 0.4f, 0.5f},   {5, 2, 1},         {2, 0.49f, 0},
      {2, 0.51f, 1},     {1, 0.37f, 0.37f},  // a single step means no steps
  };
  for (const Case& c : cases) {
    Scrollbar bar;
    bar.numberOfSteps = c.steps;
    bar.setValue(0.9f);
    bar.setValue(c.set);
    EXPECT_FLOAT_EQ(bar.value(), c.expected) << c.steps << " steps, set " << c.set;
  }
}

TEST(Scrollbar, TheHandleStartsWhereTheDirectionPutsValueZero) {
  const Rect wide{100, 50, 400, 40}, tall{10, 100, 40, 400};
  struct Case {
    ScrollbarDirection direction;
    float value;
    Rect expected;
  };
  // A quarter-size handle: 100 long, with 300 to travel.
  const Case cases[] = {
      {ScrollbarDirection::LeftToRight, 0, {100, 50, 100, 40}},
      {ScrollbarDirection::LeftToRight, 1, {400, 50, 100, 40}},
      {ScrollbarDirection::RightToLeft, 0, {400, 50, 100, 40}},
      {ScrollbarDirection::RightToLeft, 0.5f, {250, 50, 100, 40}},
      {ScrollbarDirection::BottomToTop, 0, {10, 400, 40, 100}},
      {ScrollbarDirection::BottomToTop, 1, {10, 100, 40, 100}},
      {ScrollbarDirection::TopToBottom, 0, {10, 100, 40, 100}},
  };
  for (const Case& c : cases) {
    Scrollbar bar;
    bar.direction = c.direction;
    bar.setSize(0.25f);
    bar.setValue(c.value);
    bool vertical = c.direction == ScrollbarDirection::BottomToTop ||
                    c.direction == ScrollbarDirection::TopToBottom;
    EXPECT_EQ(bar.HandleRect(vertical ? tall : wide), c.expected)
        << static_cast<int>(c.direction) << " at " << c.value;
  }
}

TEST(Scrollbar, DraggingMovesTheHandleWithThePointer) {
  const Rect wide{100, 50, 400, 40}, tall{10, 100, 40, 400};
  Scrollbar bar;
  bar.setSize(0.25f);
  // Grabbed 20 px into the handle: the handle keeps that grip as it moves.
  bar.BeginDrag({120, 70}, wide);
  EXPECT_FLOAT_EQ(bar.value(), 0);
  bar.Drag({270, 70}, wide);
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  EXPECT_FLOAT_EQ(bar.HandleRect(wide).x, 250);
  bar.Drag({900, 70}, wide);
  EXPECT_FLOAT_EQ(bar.value(), 1) << "the handle stops at the track's end";
  // A press on the track off the handle brings the handle's middle there.
  bar.BeginDrag({200, 70}, wide);
  EXPECT_FLOAT_EQ(bar.HandleRect(wide).x, 150);

  Scrollbar up;
  up.direction = ScrollbarDirection::BottomToTop;
  up.setSize(0.25f);
  up.BeginDrag({30, 450}, tall);  // on the handle at the bottom
  up.Drag({30, 300}, tall);       // 150 px up
  EXPECT_FLOAT_EQ(up.value(), 0.5f);

  Scrollbar locked;
  locked.interactable = false;
  locked.BeginDrag({450, 70}, wide);
  EXPECT_FLOAT_EQ(locked.value(), 0);
  Scrollbar full;  // a handle filling the track has nowhere to go
  full.setSize(1);
  full.BeginDrag({450, 70}, wide);
  EXPECT_FLOAT_EQ(full.value(), 0);
}

// A 400 x 300 view onto 1200 x 900 of content, scrolling both ways, with a bar for each axis.
const char* kScene = R"({"name": "list", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "View", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image"},
      {"type": "ScrollRect", "content": "Content", "horizontal": true, "vertical": true,
       "horizontalScrollbar": "Across", "verticalScrollbar": "Down"}],
     "children": [{"name": "Content", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [1200, 900]}]}]},
    {"name": "Across", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
       "sizeDelta": [400, 30]},
      {"type": "Scrollbar", "onValueChanged": [{"call": "Probe.Ping", "target": "Target"}]}]},
    {"name": "Down", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
       "sizeDelta": [30, 300]},
      {"type": "Scrollbar", "direction": "BottomToTop", "value": 0.3}]}
  ]}
]})";

struct LinkedBars : ::testing::Test {
  TestGame game{{kScene}, RegisterProbe};
  Scrollbar* across = nullptr;
  Scrollbar* down = nullptr;
  RectTransform* content = nullptr;
  Probe* target = nullptr;

  void SetUp() override {
    game.engine().Launch(0);
    across = game.engine().Find("Across")->GetComponent<Scrollbar>();
    down = game.engine().Find("Down")->GetComponent<Scrollbar>();
    content = game.engine().Find("Content")->GetComponent<RectTransform>();
    target = game.engine().FindObjectOfType<Probe>();
    ASSERT_TRUE(across && down && content && target);
    game.Frames(1);
  }
};

TEST_F(LinkedBars, BarsShowWhereTheContentStandsAndHowMuchOfItIsInView) {
  // The content's top left corner at the view's: its left and top edges show.
  EXPECT_FLOAT_EQ(across->value(), 0);
  EXPECT_FLOAT_EQ(down->value(), 1) << "vertical 1 is the top, whatever the data said";
  EXPECT_FLOAT_EQ(across->size(), 400.0f / 1200);
  EXPECT_FLOAT_EQ(down->size(), 300.0f / 900);
  EXPECT_EQ(target->pings, 0) << "nothing moved";

  // Dragging the content 400 px left and 300 px up: half way across, half way down.
  EventSystem* events = game.engine().FindObjectOfType<EventSystem>();
  events->PointerDown({640, 360}, kScreen);
  events->PointerMove({240, 60}, kScreen);
  events->PointerUp({240, 60}, kScreen);
  game.Frames(1);
  EXPECT_FLOAT_EQ(across->value(), 0.5f);
  EXPECT_FLOAT_EQ(down->value(), 0.5f);
  EXPECT_EQ(target->pings, 1);
  game.Frames(2);
  EXPECT_EQ(target->pings, 1) << "a still view does not keep telling its bar";
}

TEST_F(LinkedBars, MovingABarMovesTheContentAndTheBarKeepsItsValue) {
  across->setValue(1);    // the right edge shows: 800 px of content to the left of the view
  down->setValue(0.25f);  // 150 px of the 600 hidden lie below the view, 450 above
  game.Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, -450);
  game.Frames(2);
  EXPECT_FLOAT_EQ(across->value(), 1);
  EXPECT_FLOAT_EQ(down->value(), 0.25f);

  // A bar with steps keeps its snapped value while the content rests where the bar put it.
  down->numberOfSteps = 3;
  down->setValue(0.4f);
  game.Frames(2);
  EXPECT_FLOAT_EQ(down->value(), 0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, -300);
}

TEST_F(LinkedBars, APointerDragsTheBarsHandleAndTheBarMovesTheContent) {
  EventSystem* events = game.engine().FindObjectOfType<EventSystem>();
  // "Across" lies at 440..840 x 690..720; its handle is a third of it, at the left end.
  events->PointerDown({480, 705}, kScreen);
  events->PointerMove({613.33f, 705}, kScreen);  // a half of the handle's 266.7 px of travel
  EXPECT_NEAR(across->value(), 0.5f, 1e-3);
  EXPECT_EQ(events->currentSelectedGameObject.get(), game.engine().Find("Across"));
  events->PointerUp({613.33f, 705}, kScreen);
  game.Frames(1);
  EXPECT_NEAR(content->anchoredPosition.x, -400, 0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "the other axis stays";
}

}  // namespace
}  // namespace gb::test
