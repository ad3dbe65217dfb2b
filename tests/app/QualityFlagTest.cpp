#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "support/GameData.h"

namespace gb {
namespace {

// --quality holds one rendering level through every scene start, where the device's memory and
// the player's stored choice would each set another.
TEST(QualityFlag, HoldsItsLevelThroughSceneStartsAndRefusesOthers) {
  AppOptions options = ParseCommandLine({"--quality", "1"}).options;
  options.gameDataDir = test::GameDataDir();
  std::ostringstream out;
  ScenarioRunner runner(options, out);
  EXPECT_EQ(runner.RunText("device memory 4096\npref set int Quality 0\npref set string PlayerName "
                           "T\nlaunch 1\nwait 4\nexpect quality == 1\npref set string Mode "
                           "Parking\ncall MenuHandler.LoadScene 2\nwait 2\nexpect quality == 1\n",
                           "quality"),
            0)
      << out.str();
  for (const char* bad : {"3", "-1", "high"})
    EXPECT_FALSE(ParseCommandLine({"--quality", bad}).error.empty()) << bad;
}

}  // namespace
}  // namespace gb
