// Several pointers at once: fingers holding the on-screen pedals and steering buttons together,
// two fingers on one pedal, a click with the mouse while a finger holds a pedal, and letting go
// of everything when the pointers are cancelled. Dragging and wheeling a scroll view.
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/PedalButton.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr Vector2 kScreen{1280, 720};
constexpr float kDragSlip = EventSystem::kDragThreshold / 2;
constexpr Vector2 kGas{1180, 620}, kLeft{100, 620}, kButton{640, 100}, kNowhere{640, 400};

// Gas bottom right, steer-left bottom left (its label on top of it), a button at the top.
const char* kScene = R"({"name": "pedals", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gas", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "PedalButton", "pedal": "Gas"}]},
    {"name": "Left", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "PedalButton", "pedal": "SteerLeft"}],
     "children": [{"name": "Arrow", "components": [{"type": "Text", "text": "<"}]}]},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]}
  ]}
]})";

struct Pointers : ::testing::Test {
  TestGame game{{kScene}, RegisterProbe};
  EventSystem* events = nullptr;
  PedalButton* gas = nullptr;
  PedalButton* left = nullptr;
  Probe* target = nullptr;

  void SetUp() override {
    game.engine().Launch(0);
    events = game.engine().FindObjectOfType<EventSystem>();
    gas = game.engine().Find("Gas")->GetComponent<PedalButton>();
    left = game.engine().Find("Left")->GetComponent<PedalButton>();
    target = game.engine().FindObjectOfType<Probe>();
    ASSERT_TRUE(events && gas && left && target);
  }
};

TEST_F(Pointers, TwoFingersHoldGasAndSteerTogetherAndLetGoOneByOne) {
  events->PointerDown(kGas, kScreen, 1);
  events->PointerDown({50, 650}, kScreen, 2);  // on the arrow label, inside the pedal
  EXPECT_TRUE(gas->isPressing);
  EXPECT_TRUE(left->isPressing);
  game.Frames(30);
  EXPECT_FLOAT_EQ(PedalButton::Input(Pedal::Gas), 1);
  EXPECT_FLOAT_EQ(PedalButton::Input(Pedal::SteerLeft), 1);
  EXPECT_TRUE(events->IsPressed(*game.engine().Find("Gas")));

  // The steering finger slides off its button and lifts elsewhere: the button still lets go.
  events->PointerMove(kNowhere, kScreen, 2);
  events->PointerUp(kNowhere, kScreen, 2);
  EXPECT_FALSE(left->isPressing);
  EXPECT_TRUE(gas->isPressing);
  events->PointerUp(kGas, kScreen, 1);
  EXPECT_FALSE(gas->isPressing);
}

TEST_F(Pointers, APedalUnderTwoFingersLetsGoWithTheLast) {
  events->PointerDown(kGas, kScreen, 1);
  events->PointerDown({1200, 640}, kScreen, 2);
  events->PointerUp(kGas, kScreen, 1);
  EXPECT_TRUE(gas->isPressing);
  events->PointerUp(kGas, kScreen, 2);
  EXPECT_FALSE(gas->isPressing);
}

TEST_F(Pointers, MouseClicksWhileAFingerHoldsAPedalAndEachPointerClicksOnlyItsOwnPress) {
  events->PointerDown(kGas, kScreen, 1);
  events->PointerDown(kButton, kScreen, EventSystem::kMouse);
  events->PointerUp(kButton, kScreen, EventSystem::kMouse);
  EXPECT_EQ(target->pings, 1);
  EXPECT_TRUE(gas->isPressing);

  // A finger that went down on the pedal and lifts on the button is no click of the button.
  events->PointerUp(kButton, kScreen, 1);
  EXPECT_EQ(target->pings, 1);
  // Nor is a finger lifted there that pressed nothing of ours.
  events->PointerUp(kButton, kScreen, 7);
  EXPECT_EQ(target->pings, 1);
}

TEST_F(Pointers, CancellingLetsGoOfEveryPedalWithoutAClick) {
  events->PointerDown(kGas, kScreen, 1);
  events->PointerDown(kLeft, kScreen, 2);
  events->PointerDown(kButton, kScreen, 3);
  EXPECT_EQ(events->pressed()->name, "Gas");
  events->CancelPointers();
  EXPECT_FALSE(gas->isPressing);
  EXPECT_FALSE(left->isPressing);
  EXPECT_EQ(events->pressed(), nullptr);
  events->PointerUp(kButton, kScreen, 3);  // the release that follows the cancel
  EXPECT_EQ(target->pings, 0);
}

// A sideways list: a 400 x 100 view in the middle of the screen (x 440..840) onto a 1200-wide
// content of two buttons with a gap between them, and a panel "Cover" that can be shown over it.
const char* kListScene = R"({"name": "list", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "View", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 100]},
      {"type": "ScrollRect", "content": "Content"}], "children": [
      {"name": "Content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [1200, 100]}],
       "children": [
        {"name": "First", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [300, 0]},
          {"type": "Image"}, {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]},
        {"name": "Last", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [300, 0]},
          {"type": "Image"}, {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]}]}]},
    {"name": "Cover", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image"}]}
  ]}
]})";

struct List : ::testing::Test {
  TestGame game{{kListScene}, RegisterProbe};
  EventSystem* events = nullptr;
  RectTransform* content = nullptr;
  Probe* target = nullptr;

  void SetUp() override {
    game.engine().Launch(0);
    events = game.engine().FindObjectOfType<EventSystem>();
    content = game.engine().Find("Content")->GetComponent<RectTransform>();
    target = game.engine().FindObjectOfType<Probe>();
    ASSERT_TRUE(events && content && target);
  }
  void Drag(Vector2 from, float dx) {
    events->PointerDown(from, kScreen, 1);
    events->PointerMove({from.x + dx / 2, from.y}, kScreen, 1);
    events->PointerMove({from.x + dx, from.y}, kScreen, 1);
    events->PointerUp({from.x + dx, from.y}, kScreen, 1);
  }
};

TEST_F(List, DraggingMovesTheContentWithinItsEndsAndClicksNothing) {
  Drag({500, 360}, -300);  // went down on "First"
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "the list only scrolls sideways";
  EXPECT_EQ(target->pings, 0);

  Drag({800, 360}, -2000);  // from the gap between the buttons, far past the end
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800) << "its right edge stops at the view's";
  Drag({500, 360}, 5000);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "its left edge stops at the view's";

  // A short slip of the finger is still a press of the button.
  Drag({500, 360}, -kDragSlip);
  EXPECT_EQ(target->pings, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

TEST_F(List, TheWheelScrollsTheViewUnderThePointerOnly) {
  events->Scroll({640, 360}, {0, -1}, kScreen);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -EventSystem::kWheelStep);
  events->Scroll({640, 600}, {0, -1}, kScreen);  // below the view
  events->Scroll({640, 360}, {0, 3}, kScreen);   // back past the start
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);

  // A panel over the list takes the pointer: no scrolling through it.
  game.engine().activeScene().Find("Cover", true)->SetActive(true);
  events->Scroll({640, 360}, {0, -1}, kScreen);
  Drag({800, 360}, -300);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace gb::test
