// Scene data: faults a level designer can make are reported with file, item and expectation;
// loads replace the whole scene, immediately at the frame's end or over several frames.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/Button.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Each fault must reach both fatalError() and the log. Launch returns normally on bad data, so the
// test reads the error from the engine instead of catching an exception.
TEST(SceneLoader, ReportsDataFaultsByFileItemAndExpectation) {
  struct Case {
    const char* scene;
    const char* message;
  };
  // Similar faults are stopped at different stages. 1e999 fails in the JSON parser, while 1e300
  // parses as a double and is refused because a float ends near 3.4e38. The 'Probe.Pong' scene has
  // no Probe either, yet its message is about the operation, so the operation's name is checked
  // before a target is sought.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"name": "s", "objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "object 'a': component type 'Nope' is not a known component class"},
      {R"({"name": "s", "objects": [{"name": "a", "components": [{"type": "Probe", "lable": "x"}]}]})",
       "object 'a', component 'Probe', field 'lable': Probe has no bindable field 'lable'"},
      {R"({"name": "s", "objects": [{"name": "a", "components": [{"type": "Probe", "pings": "many"}]}]})",
       "field 'pings': expected a whole number"},
      {R"({"name": "s", "objects": [{"name": "a", "components": [{"type": "Probe", "partner": "ghost"}]}]})",
       "field 'partner': names 'ghost', which is no object of this scene"},
      {R"({"name": "s", "objects": [{"name": "b", "components": [{"type": "Button", "onClick": [{"call": "Probe.Pong"}]}]}]})",
       "call 'Probe.Pong': Probe has no such operation"},
      {R"({"name": "s", "objects": [{"name": "b", "components": [{"type": "Button", "onClick": [{"call": "Probe.Ping"}]}]}]})",
       "call 'Probe.Ping': no Probe in this scene"},
      {R"({"name": "s", "objects": [{"name": "a", "colour": 1}]})",
       "unknown key 'colour' in an object"},
      {R"({"name": "s", "objects": [{"name": "a", "position": [0, 1e999, 0]}]})",
       "cannot be read as JSON"},
      {R"({"name": "s", "objects": [{"name": "a", "components": [{"type": "Probe", "pings": 3000000000}]}]})",
       "field 'pings': expected a whole number from -2147483648 to 2147483647"},
      {R"({"name": "s", "objects": [{"name": "a", "position": [1e300, 0, 0]}]})",
       "within a float's range"},
      {R"({"name": ["s"], "objects": []})", "the scene's \"name\" must be a text"},
  };
  for (const Case& c : cases) {
    TestGame game({c.scene}, RegisterProbe);
    // The capture has to exist before Launch, which is where the fault is logged.
    log::Capture capture;
    game.engine().Launch(0);
    EXPECT_NE(game.engine().fatalError().find("scene0.json"), std::string::npos)
        << game.engine().fatalError();
    EXPECT_NE(game.engine().fatalError().find(c.message), std::string::npos)
        << game.engine().fatalError();
    EXPECT_TRUE(capture.contains(c.message));
  }
}

// Nesting deep enough to overflow the stack, or to make every frame walk a long chain, is
// refused at load with the file named; the real scenes nest far less.
TEST(SceneLoader, DeepNestingIsRefusedAtLoad) {
  // Wraps a leaf in `depth` parents, so the chain is depth + 1 objects long: chain(1) is one "n"
  // holding the leaf.
  auto chain = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += R"({"name": "n", "children": [)";
      close += "]}";
    }
    return R"({"name": "s", "objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
  };
  struct Case {
    std::string scene;
    const char* says;
  };
  // Two limits are at work. Each parent adds two JSON levels, its object and its "children" array,
  // so chain(24) is 2 + 48 + 1 = 51 levels deep: under the JSON cap of 64, but 25 objects long and
  // so over the object cap. chain(20'000) meets the JSON cap first. The last case nests inside a
  // plain value, where counting children would not notice it.
  const Case cases[] = {
      {chain(20'000), "nest deeper than 64 levels"},
      {chain(SceneLoader::kMaxObjectDepth), "children nest deeper than 24 objects"},
      {R"({"name": "s", "objects": [{"name": "a", "tag": )" + std::string(200'000, '[') +
           std::string(200'000, ']') + "}]}",
       "nest deeper"},
  };
  for (const Case& c : cases) {
    TestGame game({c.scene}, RegisterProbe);
    game.engine().Launch(0);
    EXPECT_NE(game.engine().fatalError().find("scene0.json"), std::string::npos)
        << game.engine().fatalError();
    EXPECT_NE(game.engine().fatalError().find(c.says), std::string::npos)
        << game.engine().fatalError();
  }
  // One parent fewer gives exactly kMaxObjectDepth objects, the longest chain that loads.
  TestGame deepest({chain(SceneLoader::kMaxObjectDepth - 1)}, RegisterProbe);
  deepest.engine().Launch(0);
  EXPECT_TRUE(deepest.engine().fatalError().empty()) << deepest.engine().fatalError();
}

// The engine is built directly and Launch is not called: the build list is read during
// construction, so the error is already there. The bad number sits under "x", beside a usable
// scene list, and still fails the whole file.
TEST(SceneLoader, AnOutOfRangeNumberInTheBuildListFailsNamingIt) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  std::ofstream(folder.path() / "scenes" / "build.json")
      << R"({"scenes": ["scene0.json"], "x": 1e999})";
  BindingRegistry registry;
  auto prefs = PlayerPrefs::InMemory();
  Device device(TestGame::SimulatedDevice());
  Engine engine({.dataDir = folder.path()}, registry, *prefs, device);
  EXPECT_NE(engine.fatalError().find("build.json: cannot be read as JSON"), std::string::npos)
      << engine.fatalError();
}

TEST(SceneLoader, IncludesSpliceAPartFile) {
  TestGame game(
      {R"({"name": "s", "objects": [{"name": "before"}, {"include": "part.json"}, {"name": "after"}]})"},
      RegisterProbe);
  // The part is written after the game is built but before Launch, which is when the include is
  // resolved.
  std::ofstream(game.dataDir() / "scenes" / "part.json")
      << R"({"objects": [{"name": "inside", "components": [{"type": "Probe", "label": "in"}]}]})";
  game.engine().Launch(0);
  ASSERT_TRUE(game.engine().fatalError().empty()) << game.engine().fatalError();
  ASSERT_NE(game.engine().Find("inside"), nullptr);
  EXPECT_EQ(game.engine().FindObjectOfType<Probe>()->label, "in");
}

// Three ways for an include to fail: a path that leaves the scenes folder, a file that does not
// exist, and one whose content is at fault.
TEST(SceneLoader, IncludesThatEscapeAreMissingOrFaultyFailByName) {
  for (const char* bad : {R"({"include": "../escape.json"})", R"({"include": "missing.json"})",
                          R"({"include": "broken.json"})"}) {
    TestGame broken({std::string(R"({"name": "s", "objects": [)") + bad + "]}"}, RegisterProbe);
    // Written for each case, though the third alone includes it; its misspelt "lable" is the fault
    // to be found.
    std::ofstream(broken.dataDir() / "scenes" / "broken.json")
        << R"({"objects": [{"name": "x", "components": [{"type": "Probe", "lable": 1}]}]})";
    broken.engine().Launch(0);
    EXPECT_FALSE(broken.engine().fatalError().empty()) << bad;
    // A fault inside a part must name the part first, then the object, component and field within
    // it, since the including scene's name alone would send a designer to the wrong file.
    if (std::string(bad).find("broken") != std::string::npos) {
      EXPECT_NE(broken.engine().fatalError().find(
                    "included file 'broken.json': object 'x', component 'Probe', field 'lable'"),
                std::string::npos)
          << broken.engine().fatalError();
    }
  }
}

TEST(SceneLoader, ButtonsCallTheirBoundOperations) {
  TestGame game({R"({"name": "s", "objects": [
      {"name": "target", "components": [{"type": "Probe"}]},
      {"name": "button", "components": [{"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "target"}]}]}]})"},
                RegisterProbe);
  game.engine().Launch(0);
  ASSERT_TRUE(game.engine().fatalError().empty()) << game.engine().fatalError();
  // Clicking in code leaves pointer handling out, so a failure here points at the binding from
  // "onClick" to Ping on the object named by "target".
  game.engine().Find("button")->GetComponent<Button>()->Click();
  EXPECT_EQ(game.engine().FindObjectOfType<Probe>()->pings, 1);
}

TEST(SceneLoader, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
  TestGame game({ProbeScene({"first"}), ProbeScene({"second"})}, RegisterProbe);
  game.engine().Launch(0);
  // The call only asks for the load. The old scene's objects stay valid until the frame ends, so a
  // component may call this and carry on.
  game.engine().LoadScene(1);
  EXPECT_EQ(game.engine().activeScene().buildIndex(), 0)
      << "code after the call still runs in the old scene";
  game.Frames(1);
  EXPECT_EQ(game.engine().activeScene().buildIndex(), 1);
  EXPECT_EQ(game.engine().Find("first"), nullptr);
  EXPECT_NE(game.engine().Find("second"), nullptr);
}

TEST(SceneLoader, BackgroundLoadReportsRisingProgressThenSwitches) {
  std::string many = R"({"name": "big", "objects": [)";
  // The comma goes before each object except the first, since JSON allows no trailing comma.
  for (int i = 0; i < 40; ++i)
    many += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) + R"("})";
  many += "]}";
  TestGame game({ProbeScene({"first"}), many}, RegisterProbe);
  game.engine().Launch(0);
  auto op = game.engine().LoadSceneAsync(1);
  std::vector<float> seen;
  // The cap of 100 samples ends the loop if the load stalls, and the assertion after it then fails
  // instead of the test hanging. Progress is read before each frame, so the last sample is the
  // value just before the switch, 0.9, and 1.0 is seen only after the loop.
  while (!op->isDone() && seen.size() < 100) {
    seen.push_back(op->progress());
    EXPECT_EQ(game.engine().activeScene().buildIndex(), 0);
    game.Frames(1);
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(game.engine().activeScene().buildIndex(), 1);
  EXPECT_GE(seen.size(), 5u) << "a scene of 40 objects loads over several frames";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(seen.back(), 0.9f) << "built scenes wait at 0.9 for one frame";
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

// With one scene in the list, index 0 is the only valid one; 5 lies past the end and -1 before the
// start.
TEST(SceneLoader, LoadsOfUnknownScenesAreRefusedAndLogged) {
  TestGame game({ProbeScene({"first"})}, RegisterProbe);
  game.engine().Launch(0);
  log::Capture capture;
  game.engine().LoadScene(5);
  // A refused background load still returns an operation that can be queried. It is not done after
  // three frames, so code that waits on isDone() alone would keep waiting.
  auto op = game.engine().LoadSceneAsync(-1);
  game.Frames(3);
  EXPECT_EQ(game.engine().activeScene().buildIndex(), 0);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(capture.contains("there is no scene 5 to load"));
  EXPECT_TRUE(capture.contains("there is no scene -1 to load"));
}

TEST(SceneLoader, SurvivorsOutliveSceneLoads) {
  TestGame game({ProbeScene({"keeper", "local"}), ProbeScene({"next"})}, RegisterProbe);
  game.engine().Launch(0);
  // Both objects come from the same scene, so this call is the one difference between them. It has
  // to come before the frame that switches scenes, because that frame removes what was left
  // behind.
  game.engine().DontDestroyOnLoad(*game.engine().Find("keeper"));
  game.engine().LoadScene(1);
  game.Frames(1);
  EXPECT_NE(game.engine().Find("keeper"), nullptr);
  EXPECT_EQ(game.engine().Find("local"), nullptr);
}

}  // namespace
}  // namespace gb::test
