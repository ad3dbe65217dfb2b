// The scene-dressing components on their own schedules: the beacon's blink phases, scrolling
// water, both standing still at time scale 0, the mini-map camera and its picture, the follow
// camera and the replacer.
#include <gtest/gtest.h>

#include "ambience/GUIManager.h"
#include "ambience/LightBlink.h"
#include "ambience/Replacer.h"
#include "platform/engine/Engine.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Gui.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Car0 and Car1 differ in x and z, so a camera's position tells which of them it follows;
// MiniMapTarget lists them as entries 0 and 1. The beacon holds light, flare and blinker on one
// object, which is why LightBlink names Beacon twice.
constexpr const char* kScene = R"({"name": "effects", "objects": [
  {"name": "Beacon", "components": [
    {"type": "Light", "lightType": "Point", "intensity": 2},
    {"type": "LensFlare", "brightness": 1},
    {"type": "LightBlink", "light": "Beacon", "flare": "Beacon"}]},
  {"name": "Water", "components": [{"type": "MeshRenderer", "mesh": "plane", "texture": "water"},
                                   {"type": "WaterEffect", "speed": 0.25}]},
  {"name": "Car0", "position": [5, 0, 7], "rotation": [0, 40, 0]},
  {"name": "Car1", "position": [-3, 0, 2]},
  {"name": "MiniMapCamera", "position": [0, 60, 0], "rotation": [90, 0, 0],
   "components": [{"type": "miniCameraScript", "MiniMapTarget": ["Car0", "Car1"]}]},
  {"name": "Follower", "position": [0, 12, 0], "rotation": [30, 0, 0],
   "components": [{"type": "FollowCharacter", "MainTarget": "Car0"}]},
  {"name": "MiniMap", "components": [{"type": "GUIManager", "MiniMapTexture": "MiniMap",
                                      "x": 0.75, "y": 0.05, "w": 0.2, "h": 0.25}]}
]})";

// Launches the scene and runs one frame of 0.01 s, so a test starts after the first update. RunTo
// only moves forward: give it rising times, and a time scale above 0, since scaled time has to
// reach the target. Its slack of 1e-9 saves an extra frame when the summed steps fall just short.
struct EffectsScene {
  TestGame game{{kScene}};
  EffectsScene() {
    game.engine().Launch(0);
    game.Frames(1, 0.01);
  }
  // The lookup is dereferenced at once, so the name must be one that the scene holds.
  GameObject& Named(const char* name) { return *game.engine().activeScene().Find(name); }
  /// Runs frames of 1/100 s until `seconds` of scaled game time have passed since launch.
  void RunTo(double seconds) {
    while (game.engine().time().time() + 1e-9 < seconds) game.Frames(1, 0.01);
  }
};

// Samples lie 0.05 s to either side of a whole second, five frames away from the change, so one
// frame more or less does not move a sample into the next phase.
TEST(LightBlinkPhases, BrightAtFirstTouchedAfterOneSecondDimFromTwoToThree) {
  EffectsScene s;
  Light& light = *s.Named("Beacon").GetComponent<Light>();
  LensFlare& flare = *s.Named("Beacon").GetComponent<LensFlare>();
  struct Phase {
    double at;
    float intensity, flare;
  };
  // The light and the flare change at different times: after 1 s only the flare drops, after 2 s
  // both are dim. At 3.05 s the light is back at 2, but the flare returns to 0.1 and not to its
  // first value of 1.
  for (Phase p : {Phase{0.95, 2, 1}, Phase{1.05, 2, 0.1f}, Phase{1.95, 2, 0.1f},
                  Phase{2.05, 0.1f, 0.01f}, Phase{2.95, 0.1f, 0.01f}, Phase{3.05, 2, 0.1f}}) {
    s.RunTo(p.at);
    EXPECT_FLOAT_EQ(light.intensity, p.intensity) << p.at << " s";
    EXPECT_FLOAT_EQ(flare.brightness, p.flare) << p.at << " s";
  }
}

TEST(TimeScaleZero, WaterAndBlinkingStandStill) {
  EffectsScene s;
  MeshRenderer& water = *s.Named("Water").GetComponent<MeshRenderer>();
  Light& light = *s.Named("Beacon").GetComponent<Light>();
  // The middle of the dim phase from 2 to 3 s, so the light held still below is the dimmed one.
  s.RunTo(2.5);
  EXPECT_NEAR(water.textureOffset.x, 0.625, 0.01);  // 2.5 s × 0.25, its fraction
  EXPECT_FLOAT_EQ(water.textureOffset.y, 0);
  float dim = light.intensity;
  float offset = water.textureOffset.x;
  s.game.engine().time().setTimeScale(0);
  s.game.Frames(300, 0.01);
  EXPECT_FLOAT_EQ(water.textureOffset.x, offset);
  EXPECT_FLOAT_EQ(light.intensity, dim);
  s.game.engine().time().setTimeScale(1);
  // Ten frames add 0.1 s × 0.25 = 0.025, taking the offset from about 0.625 to 0.65. That is well
  // short of 1, where the fraction would wrap and the greater-than test would no longer hold.
  s.game.Frames(10, 0.01);
  EXPECT_GT(water.textureOffset.x, offset);
}

// Only x and z come from the target; the height stays at the camera's own 60. A changed vehicle
// number takes effect within one frame.
TEST(MiniMap, FollowsEntryZeroWithoutAStoredVehicleAndTheStoredOneOtherwise) {
  EffectsScene s;
  Transform& eye = s.Named("MiniMapCamera").transform();
  EXPECT_FLOAT_EQ(eye.position().x, 5);
  EXPECT_FLOAT_EQ(eye.position().z, 7);
  EXPECT_FLOAT_EQ(eye.position().y, 60);
  s.game.prefs().SetInt("_CurrentVarno", 1);
  s.game.Frames(1, 0.01);
  EXPECT_FLOAT_EQ(eye.position().x, -3);
  EXPECT_FLOAT_EQ(eye.position().z, 2);
  // A number with no target leaves the camera where it was.
  s.game.prefs().SetInt("_CurrentVarno", 4);
  s.game.Frames(1, 0.01);
  // Still the x of Car1: the camera went neither back to entry 0, at x 5, nor to the origin.
  EXPECT_FLOAT_EQ(eye.position().x, -3);
}

// The fixture's single frame has already drawn the picture. x and width scale with the screen's
// width, y and height with its height, so the expected values follow from whatever size the screen
// has.
TEST(MiniMap, ThePictureIsDrawnAtItsScreenFractions) {
  EffectsScene s;
  const auto& drawn = Gui::drawn();
  // An assertion, because drawn[0] below must not be read from an empty list.
  ASSERT_EQ(drawn.size(), 1u);
  Vector2 screen = Gui::drawnScreen();
  EXPECT_EQ(drawn[0].texture, "MiniMap");
  EXPECT_FLOAT_EQ(drawn[0].rect.x, 0.75f * screen.x);
  EXPECT_FLOAT_EQ(drawn[0].rect.y, 0.05f * screen.y);
  EXPECT_FLOAT_EQ(drawn[0].rect.width, 0.2f * screen.x);
  EXPECT_FLOAT_EQ(drawn[0].rect.height, 0.25f * screen.y);
}

// Takes x, z and the turn of 40 degrees from Car0, and keeps its own height of 12 and downward
// tilt of 30.
TEST(FollowCamera, StandsOverTheTargetAtItsOwnHeightAndTurnsWithIt) {
  EffectsScene s;
  Transform& eye = s.Named("Follower").transform();
  EXPECT_FLOAT_EQ(eye.position().x, 5);
  EXPECT_FLOAT_EQ(eye.position().y, 12);
  EXPECT_FLOAT_EQ(eye.position().z, 7);
  EXPECT_NEAR(eye.eulerAngles().y, 40, 1e-3);
  EXPECT_NEAR(eye.eulerAngles().x, 30, 1e-3);
}

// Three rocks meet two trees: the pass returns 2, the number placed, and the third rock gets no
// replacement.
TEST(ReplacerPass, PutsEachReplacementWhereAChildStoodAndStopsWhenTheyRunOut) {
  EffectsScene s;
  Scene& scene = s.game.engine().activeScene();
  GameObject& from = scene.CreateObject("Rocks");
  GameObject& spare = scene.CreateObject("Trees");
  GameObject& into = scene.CreateObject("Placed");
  for (int k = 0; k < 3; ++k) {
    GameObject& rock = scene.CreateObject("Rock", &from.transform());
    // Rock k stands at x = k with a height scale of 1 + k, so a placed tree shows which rock it
    // stands for: Tree_1 must have x 1 and scale 2.
    rock.transform().localPosition = {static_cast<float>(k), 0, 2};
    rock.transform().localScale = {1, 1.0f + static_cast<float>(k), 1};
  }
  for (int k = 0; k < 2; ++k) scene.CreateObject("Tree", &spare.transform());
  auto& replacer = scene.CreateObject("Tool").AddComponent<Replacer>();
  replacer.Source = &from;
  replacer.Replacements = &spare;
  replacer.Target = &into;
  replacer.Name = "Tree";
  EXPECT_EQ(replacer.ReplaceAll(), 2);
  ASSERT_EQ(into.transform().childCount(), 2);
  EXPECT_EQ(into.transform().GetChild(1)->gameObject().name, "Tree_1");
  EXPECT_FLOAT_EQ(into.transform().GetChild(1)->localPosition.x, 1);
  EXPECT_FLOAT_EQ(into.transform().GetChild(1)->localScale.y, 2);
  // Replacements are moved, not copied, so their old parent ends up empty, while the rocks remain
  // under theirs.
  EXPECT_EQ(spare.transform().childCount(), 0);
  EXPECT_EQ(from.transform().childCount(), 3);
}

}  // namespace
}  // namespace gb::test
