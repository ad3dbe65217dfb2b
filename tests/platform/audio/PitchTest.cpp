// The pitch of a sound: the resampler the mixer plays voices through, on synthetic clips, and
// the parking vehicle's engine loop rising and falling with the engine's revolutions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "app/ScenarioRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/PitchResampler.h"
#include "platform/audio/SilentAudio.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "support/GameData.h"

namespace gb {
namespace {

/// One channel of a sine wave of `cycles` whole periods over `frames` frames.
std::vector<int16_t> Sine(size_t frames, int cycles) {
  std::vector<int16_t> s(frames);
  for (size_t i = 0; i < frames; ++i)
    s[i] = static_cast<int16_t>(
        std::lround(10000 * std::sin(2 * std::numbers::pi * cycles * static_cast<double>(i) /
                                     static_cast<double>(frames))));
  return s;
}

/// Upward zero crossings of one channel of interleaved samples: the cycles heard.
int Cycles(const std::vector<int16_t>& samples, int channels, int channel) {
  int count = 0;
  for (size_t i = static_cast<size_t>(channels + channel); i < samples.size();
       i += static_cast<size_t>(channels))
    if (samples[i - static_cast<size_t>(channels)] < 0 && samples[i] >= 0) ++count;
  return count;
}

TEST(PitchResampler, PitchScalesTheFrequencyOfALoopingClip) {
  // A 1000-frame loop of 10 cycles, read for 4000 frames: 40 cycles at pitch 1.
  const std::vector<int16_t> clip = Sine(1000, 10);
  struct Case {
    float pitch;
    int cycles;
  };
  for (Case c : {Case{1, 40}, Case{2, 80}, Case{0.5f, 20}, Case{10, 160}}) {  // 10 caps at 4
    PitchResampler r(clip, 1, /*loop=*/true);
    std::vector<int16_t> out(4000);
    // In blocks, as the mixer asks for them: the position carries over from block to block.
    for (size_t at = 0; at < out.size(); at += 512)
      r.Fill(std::span(out).subspan(at, std::min<size_t>(512, out.size() - at)), c.pitch);
    EXPECT_NEAR(Cycles(out, 1, 0), c.cycles, 1) << "pitch " << c.pitch;
  }
}

TEST(PitchResampler, KeepsStereoChannelsApartAndEndsAShotClipInSilence) {
  // Left a sine, right silent; played at pitch 2 without looping it is over half way through.
  std::vector<int16_t> mono = Sine(400, 4), stereo;
  for (int16_t s : mono) stereo.insert(stereo.end(), {s, int16_t{0}});
  PitchResampler r(stereo, 2, /*loop=*/false);
  std::vector<int16_t> out(2 * 400, 1);
  r.Fill(out, 2);
  std::vector<int16_t> first(out.begin(), out.begin() + 400), rest(out.begin() + 400, out.end());
  EXPECT_NEAR(Cycles(first, 2, 0), 4, 1);
  EXPECT_EQ(Cycles(first, 2, 1), 0);
  for (int16_t s : rest) EXPECT_EQ(s, 0);
  for (size_t i = 1; i < first.size(); i += 2) EXPECT_EQ(first[i], 0);
}

TEST(EngineSound, TheParkingVehiclesEngineRisesInPitchWithItsRevolutions) {
  std::ostringstream out;
  ScenarioRunner runner(test::GameDataOptions(), out);
  ASSERT_EQ(runner.RunText("pref set int Mode1Level 1\nlaunch 2\nwait 1\n", "engine"), 0)
      << out.str();
  GameObject* object = Engine::Current().activeScene().Find("Engine Sound", true);
  ASSERT_NE(object, nullptr);
  AudioSource* source = object->GetComponent<AudioSource>();
  EngineSound* engine = object->GetComponent<EngineSound>();
  auto* silent = dynamic_cast<SilentAudio*>(&runner.app()->audio());
  ASSERT_TRUE(source && engine && silent);
  auto heard = [&] { return silent->VoicePitch(source->voice()); };
  EXPECT_NEAR(heard(), engine->idlePitch, 0.05f) << "at idle";

  ASSERT_EQ(runner.RunText("press gas\nwait 1.5\n", "engine"), 0) << out.str();
  float revving = heard();
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  ASSERT_NE(car, nullptr);
  EXPECT_GT(car->engineRPM, car->minEngineRPM + 500);
  EXPECT_GT(revving, engine->idlePitch + 0.1f);
  // What plays trails the engine by at most a frame.
  EXPECT_NEAR(revving, engine->PitchFor(car->engineRPM, car->minEngineRPM, car->maxEngineRPM),
              0.05f);

  ASSERT_EQ(runner.RunText("release gas\npress brake\nwait 4\n", "engine"), 0) << out.str();
  EXPECT_LT(heard(), revving) << "the engine drops back once the gas is off";
}

}  // namespace
}  // namespace gb
