// Timed sequences and delayed calls: when they resume under each time scale, and that they end
// with their owner.
#include <gtest/gtest.h>

#include <optional>

#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Starts a scene with one Probe and runs a frame before looking it up. Tests build a new one for
// each case, so a changed time scale or a destroyed probe does not carry over.
struct Fixture {
  TestGame game{{ProbeScene({"owner"})}, RegisterProbe};
  Probe* probe = nullptr;
  Fixture() {
    game.engine().Launch(0);
    game.Frames(1);
    probe = game.engine().FindObjectOfType<Probe>();
  }
  /// Frames until `done` turns true, or nothing within `limit` frames.
  std::optional<int> FramesUntil(const bool& done, int limit) {
    // The flag is read after each frame, so a wait that ends in the first frame gives 1. It is a
    // reference because the routine sets it while this loop runs.
    for (int frame = 1; frame <= limit; ++frame) {
      game.Frames(1, kFrame);
      if (done) return frame;
    }
    return std::nullopt;
  }
};

// The coroutine keeps `seconds` as its own copy but `done` as a reference, so the caller's flag
// must still exist when the wait ends.
Routine WaitScaled(double seconds, bool& done) {
  co_await WaitForSeconds{seconds};
  done = true;
}

Routine WaitReal(double seconds, bool& done) {
  co_await WaitForSecondsRealtime{seconds};
  done = true;
}

TEST(Routine, WaitsCountTheirOwnClock) {
  struct Case {
    double timeScale;
    bool realtime;
    std::optional<int> frames;  // frames of 1/60 s until a 1-second wait ends
  };
  const Case cases[] = {
      {1.0, false, 60},           {1.0, true, 60},
      {0.4, false, 150},          {0.4, true, 60},  // slow motion stretches game time only
      {0.0, false, std::nullopt}, {0.0, true, 60},  // a pause stops game time only
  };
  // At scale 0.4 a frame adds 0.4/60 s of game time, so one second takes 150 frames. The limit of
  // 600 frames is ten real seconds, long enough to show that a wait at scale 0 does not end.
  for (const Case& c : cases) {
    Fixture f;
    f.game.engine().time().setTimeScale(c.timeScale);
    bool done = false;
    f.probe->StartCoroutine(c.realtime ? WaitReal(1.0, done) : WaitScaled(1.0, done));
    EXPECT_EQ(f.FramesUntil(done, 600), c.frames)
        << "scale " << c.timeScale << (c.realtime ? " real" : " scaled");
  }
}

TEST(Routine, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  Fixture f;
  int steps = 0;
  // The counter is a parameter, not a capture: a coroutine stores its parameters in its own frame,
  // while captures stay in the lambda object and are lost with it.
  auto counter = [](int& n) -> Routine {
    ++n;
    co_await NextFrame{};
    ++n;
    co_await NextFrame{};
    ++n;
  };
  f.probe->StartCoroutine(counter(steps));
  EXPECT_EQ(steps, 1);
  f.game.Frames(1);
  EXPECT_EQ(steps, 2);
  // One of these five frames takes the last step; the others must add nothing, and the finished
  // routine must leave the scheduler.
  f.game.Frames(5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(f.game.engine().scheduler().runningCount(), 0);
}

TEST(Routine, WaitUntilChecksOncePerFrame) {
  Fixture f;
  bool open = false;
  bool done = false;
  auto gate = [](bool& o, bool& d) -> Routine {
    // The condition holds `o` by reference because it is asked again on later frames; a copy would
    // stay false for good.
    co_await WaitUntil{[&o] { return o; }};
    d = true;
  };
  f.probe->StartCoroutine(gate(open, done));
  f.game.Frames(10);
  EXPECT_FALSE(done);
  open = true;
  f.game.Frames(1);
  EXPECT_TRUE(done);
}

TEST(Routine, EndsWhenItsObjectIsHiddenOrDestroyedOrStopped) {
  for (const char* how : {"hide", "destroy", "stop"}) {
    Fixture f;
    bool done = false;
    CoroutineId id = f.probe->StartCoroutine(WaitScaled(0.5, done));
    if (std::string(how) == "hide") f.probe->gameObject().SetActive(false);
    if (std::string(how) == "destroy") f.game.engine().Destroy(f.probe->gameObject());
    if (std::string(how) == "stop") f.probe->StopCoroutine(id);
    // Sixty frames are twice the 0.5 s wait, so a routine that was still alive would have set the
    // flag. After this the test reads the flag and the scheduler, not the probe, which may be
    // gone.
    f.game.Frames(60);
    EXPECT_FALSE(done) << how;
    EXPECT_EQ(f.game.engine().scheduler().runningCount(), 0) << how;
  }
}

TEST(Routine, DelayedCallsFireOnTimeRepeatAndCancel) {
  Fixture f;
  f.probe->Invoke("Ping", 0.5);
  EXPECT_TRUE(f.probe->IsInvoking("Ping"));
  // Half a second is 30 frames of 1/60 s, so the call must still be pending after 29.
  f.game.Frames(29);
  EXPECT_EQ(f.probe->pings, 0);
  f.game.Frames(1);
  EXPECT_EQ(f.probe->pings, 1);
  EXPECT_FALSE(f.probe->IsInvoking("Ping"));

  f.probe->InvokeRepeating("Ping", 0.0, 0.25);
  f.game.Frames(60);  // fires at 0, 0.25, 0.5, 0.75, (1.0 lands on the 60th frame)
  EXPECT_EQ(f.probe->pings, 1 + 5);
  f.probe->CancelInvoke("Ping");
  f.game.Frames(60);
  EXPECT_EQ(f.probe->pings, 6);
}

TEST(Routine, DelayedCallOfZeroFiresTheNextFrame) {
  Fixture f;
  f.probe->Invoke("Ping", 0.0);
  EXPECT_EQ(f.probe->pings, 0);
  f.game.Frames(1);
  EXPECT_EQ(f.probe->pings, 1);
}

}  // namespace
}  // namespace gb::test
