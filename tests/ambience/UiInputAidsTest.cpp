// The input aids of the on-screen controls: a button taking presses only on its painted shape,
// the arrow buttons beside a level list's scroll bar, and the event system a scene is given.
#include <gtest/gtest.h>

#include "ambience/AlphaButtonClickMask.h"
#include "ambience/ScrollbarIncrementer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/TextureData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Builds small scenes from JSON text, launches them in a TestGame and runs a frame before looking
// at presses, button states or the log. The round-button scene serves both the hit tests and the
// error test, which swaps its sprite name; the list scene serves both scroll bar tests in the same
// way. The alpha threshold is checked without a game, on textures filled in memory. Where start-up
// messages matter, the log capture is opened before the launch; where only later messages count,
// it is opened after.
constexpr Vector2 kScreen{1280, 720};

// A round button of 200 px at the middle of the screen, laid out from its top-right corner, over
// a plain button that takes what the round one lets through.
const char* kRoundButton = R"({"name": "ui", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Button"}]},
    {"name": "Round", "components": [
      {"type": "RectTransform", "pivot": [1, 0], "anchoredPosition": [100, -100], "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "round"}, {"type": "AlphaButtonClickMask"},
      {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]}]}]})";

// The round button covers x 540 to 740 and y 260 to 460, so its disc has its centre at (640, 360)
// and a radius of 100. The corner points lie about 134 px from that centre: inside the rectangle
// but outside the disc. The plain button spans 440 to 840 by 160 to 560 and so lies under every
// point tried.
TEST(AlphaButtonClickMask, TakesPressesOnlyOnTheOpaqueShape) {
  TestGame game({kRoundButton}, RegisterProbe);
  log::Capture log;
  game.engine().Launch(0);
  game.Frames(1);
  EXPECT_FALSE(log.contains("AlphaButtonClickMask")) << log.text();
  // Names the topmost element that accepts the point. The elements are collected anew on each
  // call, from the scenes the event system reads its input from.
  auto hit = [&](Vector2 p) {
    auto elements =
        UiLayout::Collect(game.engine().FindObjectOfType<EventSystem>()->InputScenes(), kScreen);
    const UiElement* e = UiLayout::Raycast(elements, p);
    return e ? e->object->name : "nothing";
  };
  EXPECT_EQ(hit({640, 360}), "Round") << "the middle of the disc";
  EXPECT_EQ(hit({640, 265}), "Round") << "just inside the top edge";
  EXPECT_EQ(hit({545, 265}), "Under") << "a transparent corner lets the press through";
  EXPECT_EQ(hit({735, 455}), "Under") << "and so does the opposite corner";

  auto* events = game.engine().FindObjectOfType<EventSystem>();
  // The same path with real presses: the corner press goes to the plain button, which has no
  // onClick, so the count can rise only from the second point.
  for (Vector2 p : {Vector2{545, 265}, Vector2{640, 360}}) {
    events->PointerDown(p, kScreen);
    events->PointerUp(p, kScreen);
  }
  EXPECT_EQ(game.engine().FindObjectOfType<Probe>()->pings, 1)
      << "only the press on the disc clicks";
}

TEST(AlphaButtonClickMask, AlphaMustBeAboveATenth) {
  // Eight-bit alpha holds no 0.1 exactly: 25 is just under it, 26 just over, 28 about 0.11.
  struct Case {
    uint8_t alpha;
    bool hits;
  };
  // The comparison is strict: 25 / 255 is about 0.098 and misses, 26 / 255 is about 0.102 and
  // hits.
  for (Case c :
       {Case{0, false}, Case{25, false}, Case{26, true}, Case{28, true}, Case{255, true}}) {
    TextureData texture(4, 4);
    // Every pixel gets the same alpha, so blending between neighbours can't change the sampled
    // value.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) texture.at(x, y)[3] = c.alpha;
    float a = AlphaButtonClickMask::SampleAlpha(texture, 0.5f, 0.5f);
    EXPECT_EQ(a > AlphaButtonClickMask::kAlphaThreshold, c.hits)
        << int(c.alpha) << " samples as " << a;
  }
  // Bilinear: halfway between a clear and an opaque pixel centre is half opaque; rows count up.
  TextureData ramp(2, 2);
  // Only the right pixel of row 0 is opaque. Row 0 is the top of the picture while the sampled v
  // counts up from the bottom, so v 0.75 falls on the centre of row 0 and v 0.25 on row 1.
  ramp.at(0, 0)[3] = 0, ramp.at(1, 0)[3] = 255, ramp.at(0, 1)[3] = 0, ramp.at(1, 1)[3] = 0;
  EXPECT_NEAR(AlphaButtonClickMask::SampleAlpha(ramp, 0.5f, 0.75f), 0.5f, 1e-4)
      << "top row, between the centres";
  EXPECT_NEAR(AlphaButtonClickMask::SampleAlpha(ramp, 0.75f, 1.0f), 1.0f, 1e-4)
      << "clamped at the edge";
  EXPECT_NEAR(AlphaButtonClickMask::SampleAlpha(ramp, 0.75f, 0.25f), 0.0f, 1e-4)
      << "bottom row is clear";
}

TEST(AlphaButtonClickMask, AnUnreadablePictureIsReportedAtStart) {
  struct Case {
    std::string sprite;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"",
       {"Round: AlphaButtonClickMask: This script need an Image with a readbale Texture2D to "
        "work."}},
      {"nosuchpicture",
       {"Round: AlphaButtonClickMask: texture 'nosuchpicture': ", "does not exist",
        "Round: AlphaButtonClickMask: This script need an Image with a readbale Texture2D to "
        "work."}},
  };
  for (const Case& c : cases) {
    std::string scene = kRoundButton;
    // The 7 characters are the lower-case sprite name with its quotes; the object's name "Round"
    // differs in case and is left alone.
    scene.replace(scene.find("\"round\""), 7, "\"" + c.sprite + "\"");
    TestGame game({scene}, RegisterProbe);
    log::Capture log;
    game.engine().Launch(0);
    game.Frames(1);
    for (const std::string& error : c.errors)
      EXPECT_TRUE(log.contains(error)) << c.sprite << ": " << log.text();
  }
}

const char* kList = R"({"name": "list", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "Scrollbar", "direction": "BottomToTop"}]},
    {"name": "Up", "components": [{"type": "Button"}]},
    {"name": "Down", "active": false, "components": [{"type": "Button"}]},
    {"name": "Stepper", "components": [{"type": "ScrollbarIncrementer", "Target": "Bar", "Step": 0.25,
      "IncrementBtn": "Up", "DecrementBtn": "Down"}]}]}]})";

// Up hides above 0.8 and returns below 0.7; Down shows above 0.4 and stays until the bar is lower
// still. That is why 0.75 shows Up on the way up but not on the way back, and 0.25 hides Down at
// first but shows it later.
TEST(ScrollbarIncrementer, StepsAndHidesItsButtonsByTheirBands) {
  TestGame game({kList});
  game.engine().Launch(0);
  game.Frames(1);
  Scene& scene = game.engine().activeScene();
  auto& stepper = *scene.FindObjectOfType<ScrollbarIncrementer>();
  auto& bar = *scene.FindObjectOfType<Scrollbar>(true);
  struct Step {
    bool up;
    float value;
    bool upShown, downShown;
  };
  // From the top of the list down and back: each button keeps its state inside its band.
  const Step steps[] = {
      {true, 0.25f, true, false}, {true, 0.5f, true, true},   {true, 0.75f, true, true},
      {true, 1.0f, false, true},  {true, 1.0f, false, true},  {false, 0.75f, false, true},
      {false, 0.5f, true, true},  {false, 0.25f, true, true}, {false, 0.0f, true, false},
      {false, 0.0f, true, false},
  };
  // The repeated steps at 1 and at 0 press past the end: the value stays clamped and the buttons
  // don't change.
  for (const Step& s : steps) {
    s.up ? stepper.Increment() : stepper.Decrement();
    game.Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), s.value);
    // The true flag lets the search find a button that is currently hidden.
    EXPECT_EQ(scene.Find("Up", true)->activeSelf(), s.upShown) << "at " << s.value;
    EXPECT_EQ(scene.Find("Down", true)->activeSelf(), s.downShown) << "at " << s.value;
  }
  // A float 0.4 and 0.8 lie just above the double limits, a float 0.7 just below.
  bar.setValue(0.4f);
  game.Frames(1);
  EXPECT_TRUE(scene.Find("Down", true)->activeSelf()) << "0.4 counts as above 0.4";
  // This has to come before 0.7: Up must first be hidden for its return to prove anything.
  bar.setValue(0.8f);
  game.Frames(1);
  EXPECT_FALSE(scene.Find("Up", true)->activeSelf()) << "0.8 counts as above 0.8";
  bar.setValue(0.7f);
  game.Frames(1);
  EXPECT_TRUE(scene.Find("Up", true)->activeSelf()) << "0.7 counts as below 0.7";
}

TEST(ScrollbarIncrementer, WithoutATargetEveryPressIsAnError) {
  std::string scene = kList;
  // The 17 characters take in the comma and the space after it, so the remaining JSON still
  // parses.
  scene.replace(scene.find(R"("Target": "Bar", )"), 17, "");
  TestGame game({scene});
  game.engine().Launch(0);
  game.Frames(1);
  auto& stepper = *game.engine().activeScene().FindObjectOfType<ScrollbarIncrementer>();
  // Opened after the launch, so the exact comparison below sees just the two presses and the frame
  // after them: one line per press, and none from the frame itself.
  log::Capture log;
  stepper.Increment();
  stepper.Decrement();
  game.Frames(1);
  std::string once = "Stepper: Setup ScrollbarIncrementer first!\n";
  EXPECT_EQ(log.text(), "gearbay: error: " + once + "gearbay: error: " + once);
  EXPECT_TRUE(game.engine().activeScene().Find("Up")->activeSelf()) << "the buttons are left alone";
}

// The scene's own system sits on an object called "Own", so finding one called "EventSystem" shows
// that the checker added it. The count alone couldn't tell an added system from the original.
TEST(EventSystemChecker, GivesASceneOneEventSystemAndNeverASecond) {
  for (bool own : {false, true}) {
    std::string scene =
        std::string(R"({"name": "s", "objects": [)") +
        (own ? R"({"name": "Own", "components": [{"type": "EventSystem"}]},)" : "") +
        R"({"name": "Checker", "components": [{"type": "EventSystemChecker"}]}]})";
    TestGame game({scene});
    game.engine().Launch(0);
    game.Frames(1);
    int systems = 0;
    for (auto& object : game.engine().activeScene().objects())
      if (object->GetComponent<EventSystem>()) ++systems;
    EXPECT_EQ(systems, 1) << (own ? "with its own" : "without one");
    EXPECT_EQ(game.engine().activeScene().Find("EventSystem") != nullptr, !own);
  }
}

}  // namespace
}  // namespace gb::test
