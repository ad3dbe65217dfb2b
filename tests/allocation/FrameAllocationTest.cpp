// The steady headless frame allocates nothing. This program links the counting allocator, so
// it runs apart from the other unit tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "core/CourseSolution.h"
#include "core/PrefKeys.h"
#include "counting/AllocationCounter.h"
#include "parking/GameManager.h"
#include "parking/ParkingCourse.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr double kFrameDt = 1.0 / 60;
/// The longest recorded drive, with the vehicle it was recorded with: still driving long after
/// the counted frames.
constexpr int kLevel = 30, kVehicle = 2;

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / "gearbay-frame-allocation-test";
  Folder() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

TEST(FrameAllocation, ParkingFrameWhileTheSolutionDrivesAllocatesNothing) {
  Folder folder;
  gb::ParsedCommandLine parsed = gb::ParseCommandLine({"--headless"});
  parsed.options.dataDir = folder.path;
  gb::GameApp app(parsed.options);
  gb::Engine& engine = app.Launch(0);
  engine.RunFrame(kFrameDt);
  engine.prefs().SetInt(gb::keys::Mode1Level, kLevel);
  engine.prefs().SetInt(gb::keys::CurrentVarno, kVehicle);
  engine.prefs().SetString(gb::keys::Mode, gb::keys::kModeParking);
  engine.LoadScene(2);
  engine.RunFrame(kFrameDt);
  gb::GameManager* gm = gb::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->DrivenVehicle(), nullptr);
  gm->DrivenVehicle()->AddComponent<gb::CourseSolution>().path =
      gb::LoadCourse(gb::CourseFile(engine.dataDir(), kLevel)).solution;
  // Warm-up: the level's opening, the stand-in ads loading, and every buffer at its working size.
  for (int i = 0; i < 300; ++i) engine.RunFrame(kFrameDt);

  gbcount::AllocationScope counted;
  for (int i = 0; i < 600 && !gm->IsGameCompletedOrFail; ++i) engine.RunFrame(kFrameDt);
  gbcount::AllocationTally tally = counted.sinceStart();

  EXPECT_FALSE(gm->IsGameCompletedOrFail) << "the drive ended inside the counted frames";
  EXPECT_EQ(tally.blocks, 0u) << tally.bytes << " bytes in " << tally.blocks
                              << " blocks over 600 frames; AllocationBench --trace N shows where";
}

}  // namespace
