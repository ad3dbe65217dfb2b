// The frame order, the fixed-step accumulator, deferred destroys and activation.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Hands over the entries so far and leaves the shared journal empty, so the next call returns only
// what happened in between. The explicit clear is needed because a moved-from vector is only
// guaranteed to be valid, not empty.
std::vector<std::string> TakeJournal() {
  auto taken = std::move(Journal());
  Journal().clear();
  return taken;
}

TEST(FrameLoop, RunsEveryMomentInTheDocumentedOrder) {
  TestGame game({ProbeScene({"a", "b"})}, RegisterProbe);
  ProbeSystem system;
  // Added before Launch so that the system hears about the scene being loaded.
  game.engine().AddSystem(system);
  Journal().clear();
  game.engine().Launch(0);
  // Each object is awakened and enabled before the next one is touched; Start waits for the first
  // frame.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake",
                                                     "b.OnEnable", "system.OnSceneLoaded"}));
  // 0.02 s frames: exactly one fixed step each.
  game.Frames(1, 0.02);
  // One pass finishes for all components before the next begins, and a system's turn comes after
  // the components' in the fixed step and the GUI.
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                      "system.FixedStep", "a.Update", "b.Update", "a.LateUpdate",
                                      "b.LateUpdate", "a.OnGUI", "b.OnGUI", "system.Gui",
                                      "system.Render"}));
  game.Frames(1, 0.02);
  std::vector<std::string> second = TakeJournal();
  EXPECT_EQ(std::count(second.begin(), second.end(), "a.Start"), 0) << "Start runs once";
}

TEST(FrameLoop, EachFrameRunsWhatIsLiveNowAfterEveryKindOfChange) {
  // The loop keeps its list of live components between frames; every change must reach it.
  TestGame game({ProbeScene({"a", "b"})}, RegisterProbe);
  game.engine().Launch(0);
  GameObject& a = *game.engine().Find("a");
  GameObject& b = *game.engine().Find("b");
  // A parent that is inactive itself, used below to hide b without changing b's own active flag.
  GameObject& hidden = game.engine().activeScene().CreateObject("Hidden");
  hidden.SetActive(false);
  auto updatesOfOneFrame = [&] {
    // Drops the entries the change itself wrote, such as enabling and disabling, so that only the
    // frame is measured.
    Journal().clear();
    game.Frames(1, 0.02);
    std::vector<std::string> updates;
    // The dot matters: "a.FixedUpdate" and "a.LateUpdate" end in "Update" but not in ".Update".
    for (const std::string& entry : Journal())
      if (entry.ends_with(".Update")) updates.push_back(entry);
    return updates;
  };
  using Updates = std::vector<std::string>;
  // The steps share one game and build on each other, so their order matters. The probe added to a
  // runs before b because order goes by object first, and b still updates in the frame that
  // destroys it because removal waits for the frame's end.
  struct Step {
    const char* change;
    std::function<void()> apply;
    Updates expected;
  } steps[] = {
      {"nothing", [] {}, Updates{"a.Update", "b.Update"}},
      {"b hidden", [&] { b.SetActive(false); }, Updates{"a.Update"}},
      {"b shown", [&] { b.SetActive(true); }, Updates{"a.Update", "b.Update"}},
      {"a's probe disabled", [&] { a.GetComponent<Probe>()->setEnabled(false); },
       Updates{"b.Update"}},
      {"a's probe enabled", [&] { a.GetComponent<Probe>()->setEnabled(true); },
       Updates{"a.Update", "b.Update"}},
      {"b moved under a hidden parent", [&] { b.transform().SetParent(&hidden.transform()); },
       Updates{"a.Update"}},
      {"b back at the root", [&] { b.transform().SetParent(nullptr); },
       Updates{"a.Update", "b.Update"}},
      {"a probe added to a", [&] { a.AddComponent<Probe>().label = "c"; },
       Updates{"a.Update", "c.Update", "b.Update"}},
      {"b destroyed", [&] { game.engine().Destroy(b); },
       Updates{"a.Update", "c.Update", "b.Update"}},
      {"after the destroy", [] {}, Updates{"a.Update", "c.Update"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    EXPECT_EQ(updatesOfOneFrame(), step.expected);
  }
}

/// Has its own Update and nothing else; in it, disables the components it was handed.
class Ticker : public Component {
 public:
  std::string label = "ticker";
  // Borrowed pointers, which must stay valid until the next Update has used them.
  std::vector<Component*> disableOnUpdate;

  void Update() override {
    Journal().push_back(label + ".Update");
    // The exchange empties the list as it is read, so the components are disabled once and a later
    // frame can enable them again undisturbed.
    for (Component* c : std::exchange(disableOnUpdate, {})) c->setEnabled(false);
  }
  // Lets scene data set the label, as the "t" object below does.
  static void Bind(ClassBinder<Ticker>& b) { b.field("label", &Ticker::label); }
};

/// Has its own LateUpdate and nothing else.
class LateOnly : public Component {
 public:
  // Logs the object's name, as this class has no label of its own.
  void LateUpdate() override { Journal().push_back(gameObject().name + ".LateUpdate"); }
};

/// Takes its Update from a base class rather than declaring one.
class TickerKind : public Ticker {};

TEST(FrameLoop, EachPassCallsOnlyTheClassesThatHaveItInTheSameOrderAndSeesEnabledFlips) {
  TestGame game({R"({"name": "s", "objects": [
      {"name": "a", "components": [{"type": "Probe", "label": "a"}]},
      {"name": "t", "components": [{"type": "Ticker", "label": "t"}]},
      {"name": "b", "components": [{"type": "Probe", "label": "b"}]}]})"},
                [](BindingRegistry& registry) {
                  // Only types named in the scene data need registering; LateOnly and TickerKind
                  // are added from code.
                  RegisterProbe(registry);
                  registry.Add<Ticker>("Ticker");
                });
  Engine& engine = game.engine();
  engine.Launch(0);
  // Made from their types in code rather than from scene data.
  LateOnly& late = engine.activeScene().CreateObject("l").AddComponent<LateOnly>();
  // TickerKind only inherits its Update, so this checks that an inherited override is called too.
  engine.activeScene().CreateObject("d").AddComponent<TickerKind>().label = "d";
  Ticker& ticker = *engine.Find("t")->GetComponent<Ticker>();
  Probe& b = *engine.Find("b")->GetComponent<Probe>();
  // Keeps the four per-frame passes and drops entries such as OnDisable. The leading dots let an
  // entry match one suffix at most, so none is added twice.
  auto passesOfOneFrame = [&] {
    Journal().clear();
    game.Frames(1, 0.02);
    std::vector<std::string> calls;
    for (const std::string& entry : Journal())
      for (const char* pass : {".FixedUpdate", ".Update", ".LateUpdate", ".OnGUI"})
        if (entry.ends_with(pass)) calls.push_back(entry);
    return calls;
  };
  using Calls = std::vector<std::string>;
  // Objects run in scene order a, t, b, l, d within each pass, and an object is absent from passes
  // its component does not override.
  const Calls everyone{"a.FixedUpdate", "b.FixedUpdate", "a.Update",     "t.Update",
                       "b.Update",      "d.Update",      "a.LateUpdate", "b.LateUpdate",
                       "l.LateUpdate",  "a.OnGUI",       "b.OnGUI"};
  struct Step {
    const char* change;
    std::function<void()> apply;
    Calls expected;
  } steps[] = {
      {"nothing", [] {}, everyone},
      {"t's Update disables b's probe and l, both later in the frame",
       [&] {
         // Takes effect in the middle of the frame: b's FixedUpdate has already run and stays in
         // the list, while its Update, LateUpdate and OnGUI, and l's LateUpdate, are skipped.
         ticker.disableOnUpdate = {&b, &late};
       },
       Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "t.Update", "d.Update", "a.LateUpdate",
             "a.OnGUI"}},
      {"both disabled", [] {},
       Calls{"a.FixedUpdate", "a.Update", "t.Update", "d.Update", "a.LateUpdate", "a.OnGUI"}},
      {"both enabled again",
       [&] {
         // Once enabled, both must return to their former places in the order, not to the end.
         b.setEnabled(true);
         late.setEnabled(true);
       },
       everyone},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    EXPECT_EQ(passesOfOneFrame(), step.expected);
  }
}

TEST(FrameLoop, FixedStepsFollowTheScaledClock) {
  struct Case {
    double frameDt;
    double timeScale;
    int frames;
    int expectedSteps;
  };
  // Expected steps are scaled time divided by 0.02 s, with the remainder carried between frames. A
  // 0.05 s frame is worth 2.5 steps, so 20 of them make 50. The hitch is cut to a third of a
  // second, 0.333 / 0.02 = 16.7, which gives 16 whole steps.
  const Case cases[] = {
      {1.0 / 60, 1.0, 60, 50},  // one second of 60 Hz frames: 50 steps of 0.02 s
      {0.05, 1.0, 20, 50},      // long frames catch up with several steps each
      {1.0 / 60, 0.5, 60, 25},  // half speed: half the steps
      {1.0 / 60, 0.0, 60, 0},   // paused: no physics at all
      {1.0, 1.0, 1, 16},        // a one-second hitch counts as a third of a second
  };
  for (const Case& c : cases) {
    // A new game for each case, so no leftover time from the previous one adds a step.
    TestGame game({ProbeScene({"p"})}, RegisterProbe);
    game.engine().Launch(0);
    game.engine().time().setTimeScale(c.timeScale);
    Journal().clear();
    game.Frames(c.frames, c.frameDt);
    auto journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.FixedUpdate"), c.expectedSteps)
        << "dt " << c.frameDt << " scale " << c.timeScale;
  }
}

TEST(FrameLoop, DestroyTakesEffectAtTheEndOfTheFrame) {
  TestGame game({ProbeScene({"doomed", "witness"})}, RegisterProbe);
  game.engine().Launch(0);
  // Gets Start out of the way, so the object is fully running when it is destroyed.
  game.Frames(1);
  GameObject* doomed = game.engine().Find("doomed");
  ASSERT_NE(doomed, nullptr);
  // Follows the object without keeping it alive: it tests false once the object is gone, where the
  // raw pointer would dangle.
  Ref<GameObject> ref(doomed);
  game.engine().Destroy(*doomed);
  EXPECT_TRUE(ref) << "the object lives until the frame ends";
  // Cleared after the Destroy call, so the OnDisable found below must come from the frame and not
  // from the call.
  Journal().clear();
  game.Frames(1);
  auto journal = TakeJournal();
  EXPECT_FALSE(ref);
  auto disable = std::find(journal.begin(), journal.end(), "doomed.OnDisable");
  auto destroy = std::find(journal.begin(), journal.end(), "doomed.OnDestroy");
  ASSERT_NE(disable, journal.end());
  EXPECT_LT(disable, destroy);
  EXPECT_EQ(game.engine().Find("doomed"), nullptr);
  game.Frames(1);
  journal = TakeJournal();
  // rfind with position 0 can only match at the start, so this counts every entry of the destroyed
  // object.
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](auto& e) { return e.rfind("doomed.", 0) == 0; }),
            0);
  // Shows that the frame did run, so the absence of the other object's entries means something.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "witness.Update"), 1);
}

TEST(FrameLoop, InactiveObjectsWakeWhenFirstShown) {
  // Only the panel is marked inactive; its child is hidden through the parent alone.
  TestGame game({R"({"name": "s", "objects": [{"name": "panel", "active": false, "children": [
      {"name": "inner", "components": [{"type": "Probe", "label": "inner"}]}]}]})"},
                RegisterProbe);
  Journal().clear();
  game.engine().Launch(0);
  game.Frames(1);
  EXPECT_TRUE(TakeJournal().empty()) << "nothing under a hidden parent runs";
  // The second argument includes inactive objects in the search.
  GameObject* panel = game.engine().Find("panel", true);
  panel->SetActive(true);
  // No frame runs in between: SetActive itself wakes and enables the child before it returns.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"inner.Awake", "inner.OnEnable"}));
  panel->SetActive(false);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"inner.OnDisable"}));
  panel->SetActive(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"inner.OnEnable"})) << "Awake runs once";
}

TEST(FrameLoop, InstantiatedCopiesPointAtTheirOwnChildren) {
  TestGame game({R"({"name": "s", "objects": [{"name": "template", "components": [
      {"type": "Probe", "label": "t", "partner": "template/child"}], "children": [{"name": "child"}]}]})"},
                RegisterProbe);
  game.engine().Launch(0);
  GameObject& original = *game.engine().Find("template");
  // Copies the object together with its child while the game is running.
  GameObject& copy = game.engine().activeScene().Instantiate(original);
  Probe* copied = copy.GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->label, "t");
  ASSERT_TRUE(copied->partner);
  // The partner was given as a path inside the template, so in the copy it must lead to the copy's
  // child. A plain copy of the reference would still point into the original.
  EXPECT_EQ(copied->partner.get(), &copy.transform().GetChild(0)->gameObject());
  EXPECT_NE(copied->partner.get(), original.GetComponent<Probe>()->partner.get());
}

}  // namespace
}  // namespace gb::test
