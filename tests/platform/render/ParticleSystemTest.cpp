// Particle effects on the game clock: how many particles the rate, the bursts and the quality
// budget let go, how long they live, where the emitter shapes put them, playback (one-shot,
// looping, Stop, Clear, emitting, hiding), repeatability from the seed, and data faults.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Plays one particle effect at a time in a whole game stepped by frames of fixed length, so that
// counts can be worked out by hand. SceneWith writes a scene with a single object, Fx launches it
// and finds its ParticleSystem, and the tests step the clock with Seconds and read the live
// particles. Where a count matters, the lifetimes are often made longer than the test, so live
// particles equal those let go; where only the start state matters, the rate is 0 and Emit
// supplies the particles.
constexpr double kFrame = 1.0 / 60;

// Both texts are pasted between commas as they are, so each must be one or more JSON members with
// no comma at either end; an empty one would break the scene.
std::string SceneWith(const std::string& fields,
                      const std::string& object = R"("position": [0, 0, 0])") {
  return R"({"name": "fx", "objects": [{"name": "Fx", )" + object +
         R"(, "components": [{"type": "ParticleSystem", )" + fields + "}]}]}";
}

// Sets the quality before Launch, so the scene starts under the level asked for. `system` is
// borrowed from the scene inside `game` and is of use only while that scene is loaded.
struct Fx {
  explicit Fx(const std::string& fields, int quality = 2,
              const std::string& object = R"("position": [0, 0, 0])")
      : game({SceneWith(fields, object)}) {
    game.engine().quality().SetQualityLevel(quality, true);
    game.engine().Launch(0);
    system = game.engine().Find("Fx")->GetComponent<ParticleSystem>();
  }
  // Runs whole frames, to the nearest: 0.25 s is 15 frames and 0.45 s is 27, while less than half
  // a frame runs none.
  void Seconds(double s) { game.Frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
  TestGame game;
  ParticleSystem* system = nullptr;
};

TEST(ParticleSystem, RateEmitsItsCountPerSecondWithTheFractionsCarried) {
  // 7 per second at 60 frames per second is 0.117 a frame: only the carried fractions add up.
  Fx fx(R"("rateOverTime": 7, "lifetimeMin": 100, "lifetimeMax": 100, "maxParticles": 1000)");
  // 0.5 s gives 3.5 particles and 2.5 s in all gives 17.5. The spare half keeps both counts clear
  // of rounding in the sum.
  fx.Seconds(0.5);
  EXPECT_EQ(fx.system->particleCount(), 3);
  fx.Seconds(2.0);
  EXPECT_EQ(fx.system->particleCount(), 17);
}

TEST(ParticleSystem, QualityLevelScalesTheBudget) {
  struct Case {
    int quality, expected;
  } cases[] = {{0, 25}, {1, 60}, {2, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    // The burst of 500 is larger than any of the budgets, so the count shows the budget itself:
    // 25, 60 or all of the 100.
    Fx fx(R"("rateOverTime": 0, "burstTimes": [0], "burstCounts": [500], "maxParticles": 100,
             "lifetimeMin": 10, "lifetimeMax": 10)",
          c.quality);
    fx.Seconds(0.1);
    EXPECT_EQ(fx.system->particleBudget(), c.expected);
    EXPECT_EQ(fx.system->particleCount(), c.expected);
    // A full system emits again once particles die to make room, never beyond the budget.
    fx.system->Emit(10);
    EXPECT_EQ(fx.system->particleCount(), c.expected);
  }
  // Level 0 leaves 25 of 100 above, so a plain share of 1 would come to 0 particles and the effect
  // would vanish.
  Fx tiny(R"("maxParticles": 1)", 0);
  EXPECT_EQ(tiny.system->particleBudget(), 1) << "a small effect keeps at least one particle";
}

TEST(ParticleSystem, OneShotBurstLivesItsLifetimeThenStops) {
  Fx fx(
      R"("looping": false, "duration": 1, "rateOverTime": 0, "burstTimes": [0], "burstCounts": [30],
           "lifetimeMin": 0.5, "lifetimeMax": 0.8)");
  // One frame is enough to let the burst at time 0 go. The waits below then end at about 0.47 s,
  // before the shortest life of 0.5; at 0.87 s, after the longest of 0.8 but within the duration
  // of 1; and at 1.17 s, past the duration.
  fx.Seconds(kFrame);
  EXPECT_EQ(fx.system->particleCount(), 30);
  for (const Particle& p : fx.system->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 0.8f);
  }
  fx.Seconds(0.45);
  EXPECT_EQ(fx.system->particleCount(), 30) << "none dies before its shortest lifetime";
  fx.Seconds(0.4);
  EXPECT_EQ(fx.system->particleCount(), 0) << "all are gone after the longest";
  EXPECT_TRUE(fx.system->isPlaying()) << "still within its duration";
  fx.Seconds(0.3);
  EXPECT_FALSE(fx.system->isPlaying());
  // Long enough for two more cycles, had the effect been looping.
  fx.Seconds(2);
  EXPECT_EQ(fx.system->particleCount(), 0) << "a one-shot burst does not come back";
}

TEST(ParticleSystem, LoopingBurstsComeRoundEachCycle) {
  Fx fx(R"("duration": 1, "rateOverTime": 0, "burstTimes": [0, 0.5], "burstCounts": [5, 2],
           "lifetimeMin": 100, "lifetimeMax": 100, "maxParticles": 1000)");
  // Stops between the bursts at 0 and 0.5 s, so only the first has gone off.
  fx.Seconds(0.25);
  EXPECT_EQ(fx.system->particleCount(), 5);
  fx.Seconds(2.0);  // at 2.25 s: three cycles of the first burst, two of the second
  EXPECT_EQ(fx.system->particleCount(), 3 * 5 + 2 * 2);
}

TEST(ParticleSystem, PausedGameFreezesParticles) {
  Fx fx(R"("rateOverTime": 30, "lifetimeMin": 1, "lifetimeMax": 1, "speedMin": 2, "speedMax": 2)");
  // Leaves particles alive, which front() below needs.
  fx.Seconds(0.5);
  int count = fx.system->particleCount();
  Vector3 first = fx.system->particles().front().position;
  fx.game.engine().time().setTimeScale(0);
  // 180 frames with the game clock standing still. Three seconds of game time would have outlasted
  // each particle's life of 1 s.
  fx.Seconds(3);
  EXPECT_EQ(fx.system->particleCount(), count);
  EXPECT_EQ(fx.system->particles().front().position, first);
}

TEST(ParticleSystem, StopEmittingClearAndHiding) {
  Fx fx(R"("rateOverTime": 21, "lifetimeMin": 1, "lifetimeMax": 1, "maxParticles": 1000)");
  // 21 a second for 0.5 s is 10.5, so 10 particles, half a one away from either neighbour.
  fx.Seconds(0.5);
  ASSERT_EQ(fx.system->particleCount(), 10);

  fx.system->emitting = false;  // nothing new; the live ones finish
  // The oldest is now about 0.9 s old, short of its 1 s. After the next 0.7 s even the youngest
  // has passed 1.1 s.
  fx.Seconds(0.4);
  EXPECT_EQ(fx.system->particleCount(), 10);
  fx.Seconds(0.7);
  EXPECT_EQ(fx.system->particleCount(), 0);
  // Turning `emitting` off is not Stop: the system goes on playing and lets particles go again
  // once it is turned back on.
  EXPECT_TRUE(fx.system->isPlaying());
  fx.system->emitting = true;

  fx.Seconds(0.5);
  fx.system->Stop();
  EXPECT_FALSE(fx.system->isPlaying());
  // Particles from just before Stop are about 0.5 s old here and the first ones near their end, so
  // the check asks for some, not for a number.
  fx.Seconds(0.5);
  EXPECT_GT(fx.system->particleCount(), 0) << "stopped, the live particles still finish";
  fx.system->Clear();
  EXPECT_EQ(fx.system->particleCount(), 0);

  fx.system->Play();
  fx.Seconds(0.5);
  // Again 10 of 10.5: half a particle or more carried over from the earlier run would make it 11.
  EXPECT_EQ(fx.system->particleCount(), 10);
  fx.system->gameObject().SetActive(false);
  // No frame runs between hiding and this check, so the particles must be gone at once, not at the
  // next update.
  EXPECT_EQ(fx.system->particleCount(), 0) << "a hidden effect keeps nothing";
  fx.system->gameObject().SetActive(true);
  EXPECT_TRUE(fx.system->isPlaying()) << "shown again, it plays from the start";
}

TEST(ParticleSystem, ShapesDirectionAndSpeedStayInTheirBounds) {
  struct Case {
    const char* fields;
    Vector3 half;  // of the box the start positions keep to, around the object at (10, 2, 0)
    float radius;  // or of the ball; 0 for none
  } cases[] = {
      {R"("shape": "Point")", {0, 0, 0}, 0},
      {R"("shape": "Box", "boxSize": [4, 2, 6])", {2, 1, 3}, 0},
      {R"("shape": "Sphere", "radius": 1.5)", {1.5f, 1.5f, 1.5f}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Quality 2 keeps the whole budget, so there is room for all 400 random samples.
    Fx fx(std::string(c.fields) + R"(, "rateOverTime": 0, "direction": [0, 0, 2], "spread": 30,
                      "speedMin": 2, "speedMax": 3, "maxParticles": 400)",
          2, R"("position": [10, 2, 0])");
    fx.system->Emit(400);
    for (const Particle& p : fx.system->particles()) {
      // The offset from the object's place in the scene, which shows that particle positions are
      // in world space.
      Vector3 d = p.position - Vector3{10, 2, 0};
      EXPECT_LE(std::abs(d.x), c.half.x + 1e-4f);
      EXPECT_LE(std::abs(d.y), c.half.y + 1e-4f);
      EXPECT_LE(std::abs(d.z), c.half.z + 1e-4f);
      if (c.radius > 0) {
        EXPECT_LE(d.magnitude(), c.radius + 1e-4f);
      }
      float speed = p.velocity.magnitude();
      // The direction given is 2 long; used unscaled it would double the speeds to between 4 and
      // 6.
      EXPECT_GE(speed, 2 - 1e-4f);
      EXPECT_LE(speed, 3 + 1e-4f);
      // Within 30 degrees of +z (the direction need not be of unit length).
      EXPECT_GE(p.velocity.z / speed, std::cos(30 * 3.14159265f / 180) - 1e-4f);
    }
  }
}

TEST(ParticleSystem, EmitterTurnsWithItsObjectAndGravityPulls) {
  Fx fx(R"("rateOverTime": 0, "direction": [0, 0, 1], "speedMin": 1, "speedMax": 1,
           "gravity": [0, -10, 0], "lifetimeMin": 10, "lifetimeMax": 10)",
        2, R"("position": [0, 0, 0], "rotation": [0, 90, 0])");
  fx.system->Emit(1);
  // Read before any frame has run, so gravity has not yet touched it.
  Vector3 v = fx.system->particles().front().velocity;
  EXPECT_NEAR(v.x, 1, 1e-4f) << "turned 90 degrees about y, forward is +x";
  fx.Seconds(0.5);
  // 0.5 s at -10 gives -5. The margin of 0.05 is less than one frame's pull, 10/60, so a frame too
  // many or too few fails.
  EXPECT_NEAR(fx.system->particles().front().velocity.y, -5, 0.05f);
}

TEST(ParticleSystem, SameSeedSameParticles) {
  // Each call builds and destroys its own game, so the second run takes nothing over from the
  // first. Place, direction, pushes and lifetime are all left to chance here.
  auto run = [] {
    Fx fx(
        R"("rateOverTime": 40, "shape": "Sphere", "spread": 180, "turbulence": 2, "lifetimeMin": 0.5,
             "lifetimeMax": 2, "maxParticles": 1000)");
    fx.Seconds(1.5);
    std::vector<Vector3> at;
    for (const Particle& p : fx.system->particles()) at.push_back(p.position);
    return at;
  };
  std::vector<Vector3> a = run(), b = run();
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST(ParticleSystem, UndrawnParticlesOnlyAgeAndLiveAsManyAsDrawnOnes) {
  // Turbulence draws random pushes every frame; undrawn, it draws none, and the same particles
  // must still be born and die.
  const std::string fields =
      R"("rateOverTime": 30, "speedMin": 2, "speedMax": 2, "turbulence": 3, "gravity": [0, -1, 0],
         "lifetimeMin": 0.3, "lifetimeMax": 1.5, "maxParticles": 1000)";
  auto counts = [](Fx& fx) {
    std::vector<int> live;
    // Twelve steps of 0.25 s make 3 s, twice the longest life, so the counts take in deaths as
    // well as births.
    for (int step = 0; step < 12; ++step) {
      fx.Seconds(0.25);
      live.push_back(fx.system->liveParticles);
    }
    return live;
  };
  std::vector<int> drawnCounts;
  {
    Fx drawn(fields);  // one engine at a time
    drawnCounts = counts(drawn);
  }
  Fx undrawn(fields);
  undrawn.game.engine().setFramesDrawn(false);
  EXPECT_EQ(counts(undrawn), drawnCounts);
  // With no particles left the loop below would check nothing.
  ASSERT_GT(undrawn.system->particleCount(), 0);
  for (const Particle& p : undrawn.system->particles())
    EXPECT_EQ(p.position, Vector3{}) << "an undrawn particle stays where it was let go";
}

TEST(ParticleSystem, UnpairedBurstsAreReportedAndIgnored) {
  // Made before the scene, so a report written during launch is caught too.
  log::Capture capture;
  Fx fx(
      R"("rateOverTime": 0, "burstTimes": [0, 0.1], "burstCounts": [4], "lifetimeMin": 10, "lifetimeMax": 10)");
  fx.Seconds(0.5);
  // The burst at 0 has its count of 4 and goes off; the entry at 0.1 s has none and adds nothing,
  // though the clock runs well past it.
  EXPECT_EQ(fx.system->particleCount(), 4);
  EXPECT_NE(capture.text().find("particles 'Fx': burstTimes has 2 entries but burstCounts 1"),
            std::string::npos)
      << capture.text();
}

TEST(ParticleSystem, ColourAndSizeFollowTheAge) {
  Fx fx(R"("rateOverTime": 0, "startColor": "#ff000080", "endColor": "#0000ff00", "startSize": 1,
           "endSize": 3, "lifetimeMin": 2, "lifetimeMax": 2)");
  fx.system->Emit(1);
  // Half of the 2 s life, so each value is midway: red falls from 1 to 0.5, blue rises from 0 to
  // 0.5, alpha drops from about 0.5 to 0.25 and size grows from 1 to 2.
  fx.Seconds(1);
  const Particle& p = fx.system->particles().front();
  Color c = fx.system->ColorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(c.b, 0.5f, 0.02f);
  EXPECT_NEAR(c.a, 0.25f, 0.02f);
  EXPECT_NEAR(fx.system->SizeOf(p), 2, 0.02f);
}

}  // namespace
}  // namespace gb::test
