// The gantry's start lamps as the player sees them from behind the car: the reds light one by
// one from left to right through the countdown, then every lamp turns green at GO.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "app/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/CameraView.h"
#include "racing/GameHandler.h"
#include "support/GameData.h"

namespace gb::test {
namespace {

TEST(StartLamps, RedsLightLeftToRightThenAllTurnGreenAtGo) {
  std::ostringstream out;
  ScenarioRunner runner(GameDataOptions(), out);
  ASSERT_EQ(runner.RunText("pref set int RacingTutorial 1\nlaunch 4\n"
                           "until active CountDown == true timeout 8\n",
                           "race"),
            0)
      << out.str();
  Engine& engine = Engine::Current();
  Scene& scene = engine.activeScene();
  GameObject* gantry = scene.Find("Gantry", /*includeInactive=*/true);
  ASSERT_TRUE(gantry);
  std::vector<GameObject*> reds;
  for (Transform* lamp : gantry->transform().children())
    if (lamp->gameObject().name.rfind("LampRed", 0) == 0) reds.push_back(&lamp->gameObject());
  ASSERT_EQ(reds.size(), 3u);

  // Where on the screen each red lamp is when it first lights, in the order they light.
  std::map<GameObject*, bool> lit;
  std::vector<float> screenX;
  for (int frame = 0; frame < 600 && !GameHandler::Instance()->isGameStart; ++frame) {
    ASSERT_EQ(runner.RunText("frames 1\n", "race"), 0) << out.str();
    for (GameObject* red : reds) {
      if (!red->activeInHierarchy() || lit[red]) continue;
      lit[red] = true;
      std::optional<CameraView> view = CameraView::Of(engine, 1280, 720);
      ASSERT_TRUE(view);
      std::optional<Vector3> at = view->ToScreen(red->transform().position());
      ASSERT_TRUE(at) << red->name << " is in front of the camera";
      screenX.push_back(at->x);
    }
  }
  ASSERT_TRUE(GameHandler::Instance()->isGameStart);
  ASSERT_EQ(screenX.size(), 3u) << "every red lamp lit in the countdown";
  EXPECT_TRUE(std::is_sorted(screenX.begin(), screenX.end()))
      << "lit at x " << screenX[0] << ", " << screenX[1] << ", " << screenX[2];

  for (GameObject* red : reds) EXPECT_FALSE(red->activeInHierarchy()) << red->name << " at GO";
  GameObject* green = scene.Find("LampGreen", /*includeInactive=*/true);
  ASSERT_TRUE(green);
  EXPECT_TRUE(green->activeInHierarchy());
  EXPECT_EQ(green->transform().children().size(), reds.size() + 1) << "a green lens in every lamp";
  for (Transform* lens : green->transform().children())
    EXPECT_TRUE(lens->gameObject().activeInHierarchy()) << lens->gameObject().name;
}

}  // namespace
}  // namespace gb::test
