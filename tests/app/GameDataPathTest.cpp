// Finding the game's data from the executable's own location, or from --game-data.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameDataPath.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder named after itself, so one test's data cannot satisfy
// another's lookup.
class GameDataPath : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("gearbay-datapath-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run left behind; a stale vehicles.json could make a lookup
    // succeed where a test expects none.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // Builds the two things these tests treat as game data, a scenes folder and a vehicles.json. The
  // temporary stream closes at the end of its statement, so the file is complete before any
  // lookup.
  void MakeData(const fs::path& folder) {
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "vehicles.json") << "[]";
  }
  fs::path root;
};

TEST_F(GameDataPath, InstalledAndRelocatedCopiesFindShareBesideTheirExecutable) {
  for (const char* prefix : {"usr", "opt/elsewhere"}) {
    MakeData(root / prefix / "share/gearbay");
    // The executable is never created: the lookup has only its path to go by, from
    // prefix/games/gearbay to prefix/share/gearbay.
    GameDataLookup found = FindGameData(std::nullopt, root / prefix / "games/gearbay");
    EXPECT_EQ(found.folder, root / prefix / "share/gearbay") << found.error;
  }
}

TEST_F(GameDataPath, BuildTreeFindsItsLinkBesideOrOneFolderUp) {
  MakeData(root / "src/data");
  fs::create_directories(root / "build/tests");
  fs::create_directory_symlink(root / "src/data", root / "build/gearbay-data");
  // The link's own path is expected, not its target src/data, so resolving the link would fail
  // here.
  EXPECT_EQ(FindGameData(std::nullopt, root / "build/gearbay").folder, root / "build/gearbay-data");
  EXPECT_EQ(FindGameData(std::nullopt, root / "build/tests/gearbay_tests").folder,
            root / "build/gearbay-data");
}

TEST_F(GameDataPath, GameDataFlagWinsAndMustHoldTheData) {
  MakeData(root / "usr/share/gearbay");
  MakeData(root / "mine");
  EXPECT_EQ(FindGameData(root / "mine", root / "usr/games/gearbay").folder, root / "mine");
  fs::create_directories(root / "empty");
  // Good data still lies in usr/share/gearbay, so the empty result shows that a wrong flag does
  // not fall back to it.
  GameDataLookup bad = FindGameData(root / "empty", root / "usr/games/gearbay");
  EXPECT_TRUE(bad.folder.empty());
  EXPECT_NE(bad.error.find((root / "empty").string()), std::string::npos) << bad.error;
}

TEST_F(GameDataPath, MissingDataNamesEveryPlaceLookedIn) {
  // A folder with scenes/ but no vehicles.json is not the data either.
  fs::create_directories(root / "usr/share/gearbay/scenes");
  GameDataLookup missing = FindGameData(std::nullopt, root / "usr/games/gearbay");
  EXPECT_TRUE(missing.folder.empty());
  // Taking the places from GameDataCandidates keeps this check in step when a place is added.
  for (const fs::path& place : GameDataCandidates(root / "usr/games/gearbay"))
    EXPECT_NE(missing.error.find(place.string()), std::string::npos) << missing.error;
  EXPECT_NE(missing.error.find("--game-data"), std::string::npos);
}

}  // namespace
}  // namespace gb
