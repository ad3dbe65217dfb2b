// Sound sources on the silent backend: plays logged and ended by clip length, overlapping
// one-shots, mute, the listener's global pause, and a missing clip reported once.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "platform/engine/Log.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

/// A silent mono 16-bit clip of `seconds` at 8 kHz.
void WriteWav(const std::filesystem::path& file, double seconds) {
  const uint32_t rate = 8000, byteRate = rate * 2;
  // Half a second gives 0.5 * 16000 = 8000 data bytes, or 4000 samples of two bytes each.
  const uint32_t data = static_cast<uint32_t>(seconds * byteRate);
  std::ofstream out(file, std::ios::binary);
  // Both writers copy the integer's bytes as they lie in memory, so the header is only a valid WAV
  // on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the samples,
  // in a file of 44 + data bytes.
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(byteRate);
  // Bytes per frame, then bits per sample; both must agree with the byte rate above.
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  std::string silence(data, '\0');
  out.write(silence.data(), data);
}

// Engine leaves out playOnAwake and still sounds at launch, while Voice stays quiet until a test
// plays it.
constexpr const char* kScene = R"({"name": "sound", "objects": [
  {"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine", "loop": true}]},
  {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": false}]}
]})";

// Members are destroyed in reverse order, so the system and the backend go before the game that
// holds the engine. The destructor therefore has to detach both from the engine first.
class Audio : public ::testing::Test {
 protected:
  Audio() : game({kScene}) {
    // These are statics that outlive each fixture, so they are reset before the launch can play
    // anything.
    AudioListener::pause = false;
    AudioListener::volume = 1;
    std::filesystem::create_directories(game.dataDir() / "audio");
    // The clips must be on disk before Launch, because the engine loop starts playing during it.
    WriteWav(game.dataDir() / "audio" / "engine.wav", 1.0);
    WriteWav(game.dataDir() / "audio" / "cue.wav", 0.5);
    game.engine().services().Provide<AudioBackend>(&backend);
    game.engine().AddSystem(system);
    game.engine().Launch(0);
    // Borrowed pointers: the scene's objects own these components.
    voice = game.engine().Find("Voice")->GetComponent<AudioSource>();
    engineSound = game.engine().Find("Engine")->GetComponent<AudioSource>();
  }
  ~Audio() override {
    // The backend goes before the engine, whose sources stop as they are destroyed.
    game.engine().services().Provide<AudioBackend>(nullptr);
    game.engine().RemoveSystem(system);
    AudioListener::pause = false;
  }

  TestGame game;
  SilentAudio backend{game.dataDir() / "audio"};
  AudioSystem system{game.engine(), backend};
  AudioSource* voice = nullptr;
  AudioSource* engineSound = nullptr;
};

// Frames of 1/8 s keep the clock exact, so a clip ends on a known frame.
constexpr double kStep = 0.125;

TEST_F(Audio, PlayOnAwakeLoopsAndOneShotsOverlapUntilTheirLength) {
  EXPECT_EQ(backend.PlayCount("engine"), 1);
  voice->PlayOneShot("cue");
  game.Frames(2, kStep);
  voice->PlayOneShot("cue");
  EXPECT_EQ(backend.PlayCount("cue"), 2) << "a second cue does not cut the first";
  // Entry 0 is the engine loop from the launch; entries 1 and 2 are the cues, two frames of 0.125
  // s apart.
  ASSERT_EQ(backend.played().size(), 3u);
  EXPECT_DOUBLE_EQ(backend.played()[2].time - backend.played()[1].time, 0.25);
  // 2.5 seconds, well past the one-second engine clip and both cues.
  game.Frames(20, kStep);
  EXPECT_TRUE(engineSound->isPlaying) << "a looping clip never runs out";
  voice->clip = "cue";
  voice->Play();
  EXPECT_TRUE(voice->isPlaying);
  // Four eighths cover the whole half-second clip, yet the source notices the end only on the
  // fifth frame.
  game.Frames(4, kStep);
  EXPECT_TRUE(voice->isPlaying) << "seen before the fourth eighth has been played";
  game.Frames(1, kStep);
  EXPECT_FALSE(voice->isPlaying) << "a half-second clip ends";
  engineSound->Stop();
  EXPECT_FALSE(engineSound->isPlaying);
  // A further frame must not bring the stopped loop back.
  game.Frames(1);
  EXPECT_FALSE(engineSound->isPlaying);
}

TEST_F(Audio, MuteSilencesWhatPlaysAndIsNotCountedAsHeard) {
  voice->mute = true;
  voice->PlayOneShot("cue");
  EXPECT_EQ(backend.PlayCount("cue"), 0);
  // A muted play is still logged, after the engine loop's entry, but PlayCount leaves it out.
  ASSERT_EQ(backend.played().size(), 2u);
  EXPECT_TRUE(backend.played()[1].muted);
  // Muting a source that already plays takes effect on its voice without a restart.
  engineSound->mute = true;
  game.Frames(1);
  EXPECT_TRUE(engineSound->isPlaying);
  EXPECT_EQ(backend.played().size(), 2u);
  engineSound->mute = false;
  engineSound->volume = 0.5f;
  game.Frames(1);
  EXPECT_EQ(backend.played().size(), 2u) << "unmuting does not start the clip again";
}

// A long session plays clips without end: the log keeps the latest plays, the counts stay whole.
TEST_F(Audio, ThePlayLogKeepsTheLatestPlaysAndCountsThemAll) {
  // Three times the capacity makes the log drop old entries. Odd plays are muted, so with 12
  // plays, for example, number 11 would be the last and muted, and 6 would count.
  const int plays = static_cast<int>(AudioBackend::kPlayLogSize) * 3;
  for (int i = 0; i < plays; ++i) backend.Play("cue", 1, false, i % 2 == 1);
  EXPECT_EQ(backend.played().size(), AudioBackend::kPlayLogSize);
  EXPECT_TRUE(backend.played().back().muted) << "the newest play is last";
  EXPECT_EQ(backend.PlayCount("cue"), plays / 2) << "only audible plays count";
  // Clearing resets the counts as well as the entries.
  backend.ClearLog();
  EXPECT_EQ(backend.PlayCount("cue"), 0);
  EXPECT_TRUE(backend.played().empty());
}

TEST_F(Audio, ListenerPauseHoldsEveryVoiceUntilResumed) {
  voice->clip = "cue";
  voice->Play();
  game.Frames(2, kStep);  // a quarter second played
  AudioListener::pause = true;
  game.Frames(1, kStep);  // the pause reaches the backend in this frame's audio step
  EXPECT_TRUE(backend.paused());
  game.Frames(40, kStep);  // five seconds paused: nothing runs out
  EXPECT_TRUE(voice->isPlaying);
  EXPECT_TRUE(engineSound->isPlaying);
  AudioListener::pause = false;
  // Two eighths were played before the pause, so the end shows on the third frame after resuming:
  // five unpaused frames in total, the same as without a pause.
  game.Frames(2, kStep);
  EXPECT_TRUE(voice->isPlaying) << "the last eighth is still to play";
  game.Frames(1, kStep);
  EXPECT_FALSE(voice->isPlaying);
  EXPECT_TRUE(engineSound->isPlaying);
}

TEST_F(Audio, ListenerVolumeReachesTheBackend) {
  AudioListener::volume = 0.25f;
  game.Frames(1);
  EXPECT_FLOAT_EQ(backend.masterVolume(), 0.25f);
}

TEST_F(Audio, MissingOrUnreadableClipIsReportedOnceNamingTheFileThenSilent) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // clip is played.
  std::ofstream(game.dataDir() / "audio" / "broken.wav") << "not a sound";
  for (const char* clip : {"no_such_clip", "broken"}) {
    // A new capture for each clip keeps one clip's report out of the other's search.
    log::Capture capture;
    voice->PlayOneShot(clip);
    voice->PlayOneShot(clip);
    const std::string& text = capture.text();
    std::string file = std::string(clip) + ".wav";
    size_t first = text.find(file);
    ASSERT_NE(first, std::string::npos) << clip << ": " << text;
    // Searching from just past the first match finds any second mention of the file.
    EXPECT_EQ(text.find(file, first + 1), std::string::npos) << "reported once: " << text;
    EXPECT_EQ(backend.PlayCount(clip), 0) << clip << " was not heard";
    // The engine loop's own entry may be in the log, so the newest entry only has to be for
    // another clip.
    EXPECT_TRUE(backend.played().empty() || backend.played().back().clip != clip) << clip;
  }
  EXPECT_FALSE(voice->isPlaying);
}

TEST(WavSeconds, ReadsTheLengthFromTheHeaderAndRefusesOtherFiles) {
  TempFolder folder;
  WriteWav(folder.path() / "half.wav", 0.5);
  EXPECT_DOUBLE_EQ(WavSeconds(folder.path() / "half.wav"), 0.5);
  std::ofstream(folder.path() / "text.wav") << "not a sound";
  // Zero is the answer for both a file that is not a WAV and one that does not exist.
  EXPECT_EQ(WavSeconds(folder.path() / "text.wav"), 0);
  EXPECT_EQ(WavSeconds(folder.path() / "absent.wav"), 0);
}

// Reads the game's real data folder rather than a temporary one. A missing or unreadable clip
// gives 0 and so fails the lower bound.
TEST(WavSeconds, TheCommittedClipsAreReadable) {
  std::filesystem::path dir = std::filesystem::path(GEARBAY_DATA_DIR) / "audio";
  for (const char* clip : {"lets_park", "well_done", "perfect", "level_failed", "click", "crash",
                           "coins", "star", "engine_loop"})
    EXPECT_GT(WavSeconds(dir / (std::string(clip) + ".wav")), 0.04) << clip;
}

}  // namespace
}  // namespace gb::test
