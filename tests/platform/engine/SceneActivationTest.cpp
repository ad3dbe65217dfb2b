// A scene taking over while its own components change it: an Awake that moves its object to the
// survivors, creates objects or destroys others must leave every other object woken once.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

/// Moves its object out of the scene as it wakes, as the service objects do.
class Survivor : public Component {
 public:
  void Awake() override {
    Journal().push_back(gameObject().name + ".Awake");
    engine().DontDestroyOnLoad(gameObject());
  }
  static void Bind(ClassBinder<Survivor>&) {}
};

/// Makes a new object and destroys the object named `victim` as it wakes.
class Meddler : public Component {
 public:
  std::string victim;
  void Awake() override {
    gameObject().scene().CreateObject("Made").AddComponent<Probe>();  // wakes as "probe"
    if (GameObject* doomed = engine().Find(victim)) gameObject().scene().Destroy(*doomed);
  }
  static void Bind(ClassBinder<Meddler>& b) { b.field("victim", &Meddler::victim); }
};

void Register(BindingRegistry& registry) {
  RegisterProbe(registry);
  registry.Add<Survivor>("Survivor");
  registry.Add<Meddler>("Meddler");
}

TEST(SceneActivation, ObjectsMovedCreatedOrDestroyedDuringAwakeLeaveTheRestWokenOnce) {
  Journal().clear();
  TestGame game({R"({"name": "s", "objects": [
      {"name": "first", "components": [{"type": "Probe", "label": "first"}]},
      {"name": "Ads", "components": [{"type": "Survivor"}]},
      {"name": "Analytics", "components": [{"type": "Survivor"}]},
      {"name": "after", "components": [{"type": "Probe", "label": "after"}]},
      {"name": "meddler", "components": [{"type": "Meddler", "victim": "doomed"}]},
      {"name": "doomed", "components": [{"type": "Probe", "label": "doomed"}]},
      {"name": "last", "components": [{"type": "Probe", "label": "last"}]}]})"},
                Register);
  game.engine().Launch(0);
  ASSERT_TRUE(game.engine().fatalError().empty()) << game.engine().fatalError();
  game.Frames(2);
  auto count = [](const std::string& entry) {
    return std::count(Journal().begin(), Journal().end(), entry);
  };
  for (const char* label : {"first", "after", "last", "probe"})
    EXPECT_EQ(count(std::string(label) + ".Awake"), 1) << label;
  EXPECT_EQ(count("Ads.Awake"), 1);
  EXPECT_EQ(count("Analytics.Awake"), 1);
  EXPECT_EQ(&game.engine().Find("Analytics")->scene(), &game.engine().survivors());
  EXPECT_EQ(game.engine().Find("doomed"), nullptr);
}

// Scene data may put a service under another object: it stays there, said in the log.
TEST(SceneActivation, AChildAskingToSurviveStaysInItsSceneWithAnError) {
  Journal().clear();
  TestGame game({R"({"name": "s", "objects": [
      {"name": "Holder", "children": [{"name": "Ads", "components": [{"type": "Survivor"}]}]}]})"},
                Register);
  log::Capture capture;
  game.engine().Launch(0);
  game.Frames(1);
  EXPECT_TRUE(
      capture.contains("'Ads' is a child of 'Holder': only a root object survives scene loads"))
      << capture.text();
  EXPECT_EQ(&game.engine().Find("Holder/Ads")->scene(), &game.engine().activeScene());
}

}  // namespace
}  // namespace gb::test
