// The race's fixed rules: the verdict on a shift, the opponent's gears and top-speed cap, the
// race clock, and the shift windows' data checks.
#include <gtest/gtest.h>

#include "racing/LevelShift.h"
#include "racing/RaceRules.h"

namespace gb {
namespace {

// Pins the racing rules as plain functions from numbers to results, then the loader of the shift
// windows, with no scene running. A window stores two offsets below the engine's maximum speed, so
// the larger offset gives the lower edge. Windows are picked by gear, judged against the engine
// speed and read from JSON, and an empty one is legal both to judge and to load.
TEST(RaceRules, TheJudgeCountsBothEdgesAsPerfect) {
  ShiftWindow window{600, 2000};  // on a 7000 rpm engine: 5000 to 6400
  struct Case {
    float rpm;
    ShiftVerdict verdict;
  };
  for (auto [rpm, verdict] : {Case{5000, ShiftVerdict::Perfect}, Case{6400, ShiftVerdict::Perfect},
                              Case{5700, ShiftVerdict::Perfect}, Case{4999, ShiftVerdict::Early},
                              Case{6401, ShiftVerdict::Late}})
    EXPECT_EQ(JudgeShift(rpm, 7000, window), verdict) << rpm;
  // An empty window (lower offset above the higher one): never perfect; below M − higherRPM
  // early, from there on late.
  ShiftWindow empty{2000, 600};
  EXPECT_EQ(JudgeShift(5000, 7000, empty), ShiftVerdict::Early);
  // 6399 is past the upper edge of 5000 as well, yet Early is expected: the lower edge, 6400,
  // decides first.
  EXPECT_EQ(JudgeShift(6399, 7000, empty), ShiftVerdict::Early);
  EXPECT_EQ(JudgeShift(6400, 7000, empty), ShiftVerdict::Late);
}

TEST(RaceRules, WindowIndexByGearAndNeutral) {
  EXPECT_EQ(ShiftWindowIndex(0, true), 0);
  EXPECT_EQ(ShiftWindowIndex(0, false), 1);
  // The neutral flag selects window 0 only in gear 0; here gear 1 gives index 2 although the flag
  // is set.
  EXPECT_EQ(ShiftWindowIndex(1, true), 2);
  EXPECT_EQ(ShiftWindowIndex(3, false), 4);
  // Five windows have indices 0 to 4, so gear 4 would need index 5 and gets none.
  EXPECT_FALSE(ShiftWindowIndex(4, false).has_value());
}

TEST(RaceRules, TheOpponentsGearIsForcedFromFortyKmh) {
  EXPECT_FALSE(OpponentGear(39.9f).has_value());
  // Each 40 km/h adds a gear up to 4: 79.9 is still gear 1, and 250 stays at 4 rather than 6. The
  // first entry names the pair type for the rest of the list.
  for (auto [kmh, gear] : {std::pair{40.0f, 1},
                           {79.9f, 1},
                           {80.0f, 2},
                           {120.0f, 3},
                           {159.9f, 3},
                           {160.0f, 4},
                           {250.0f, 4}})
    EXPECT_EQ(OpponentGear(kmh), gear) << kmh;
}

TEST(RaceRules, TheTryCounterCyclesTheOpponentsCap) {
  struct Case {
    int tries;
    int stored;
    // Empty when the opponent runs without a cap.
    std::optional<float> cap;
  };
  // An absent key reads 0; a negative one behaves like 0 and becomes its value plus one.
  for (auto [tries, stored, cap] :
       {Case{0, 1, 200.0f}, Case{1, 2, 200.0f}, Case{2, 3, 500.0f}, Case{3, 0, std::nullopt},
        Case{7, 0, std::nullopt}, Case{-4, -3, 200.0f}}) {
    // The counter goes up by one until it reads 3 or more, then returns to 0 and lifts the cap; 2
    // gives 500 and is stored as 3.
    OpponentCap c = OpponentCapFor(tries);
    EXPECT_EQ(c.playCount, stored) << tries;
    EXPECT_EQ(c.maxSpeed, cap) << tries;
  }
}

TEST(RaceRules, TheClockCountsUpFromTheStartAndNeverReadsNegative) {
  // Hundredths are cut, not rounded: 59.999 must not turn into a full minute.
  for (auto [seconds, shown] : {std::pair{0.0, "0:00.00"},
                                {-3.0, "0:00.00"},
                                {5.25, "0:05.25"},
                                {59.999, "0:59.99"},
                                {60.0, "1:00.00"},
                                {65.5, "1:05.50"},
                                {600.01, "10:00.01"}})
    EXPECT_EQ(RaceClockText(seconds), shown) << seconds;
}

TEST(LevelShiftData, ReadsRecordsAndAllowsAnEmptyWindow) {
  auto records = ParseLevelShifts(
      R"({"levels": [{"lowerRPM": [600, 500, 500, 500, 500], "higherRPM": [2000, 400, 1400, 1400, 1400],
          "negativeRPM": 2500}]})",
      "shifts.json", 5000);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Window(1).lowerRPM, 500);
  EXPECT_EQ(records[0].Window(1).higherRPM, 400);
  EXPECT_EQ(records[0].negativeRPM, 2500);
}

TEST(LevelShiftData, BadRecordsAreRefusedNamingFileRecordAndField) {
  const std::string good = R"("higherRPM": [2000, 1400, 1400, 1400, 1400], "negativeRPM": 2500)";
  struct Case {
    std::string record;
    std::string message;
  };
  for (
      const Case& k :
      {Case{R"({"lowerRPM": [600, 500, 500, 500], )" + good + "}",
            "shifts.json, level record 1, field \"lowerRPM\": expected 5 entries"},
       Case{R"({"lowerRPM": [600, 500, 500, 500, 5000], )" + good + "}",
            "shifts.json, level record 1, field \"lowerRPM\": entry 4 is 5000"},
       Case{R"({"lowerRPM": [600, 500, 500, 500, -1], )" + good + "}",
            "field \"lowerRPM\": entry 4 is -1"},
       Case{
           R"({"lowerRPM": [600, 500, 500, 500, 500], "higherRPM": [2000, 1400, 1400, 1400, 1400]})",
           "field \"negativeRPM\": expected a whole engine speed"},
       Case{R"({"lowerRPM": "fast", )" + good + "}", "field \"lowerRPM\": expected a list"}}) {
    // A valid record goes first, so the broken one has index 1, the number the messages name.
    std::string text =
        R"({"levels": [{"lowerRPM": [600, 500, 500, 500, 500], )" + good + "}, " + k.record + "]}";
    try {
      // The limit itself is refused: an entry of 5000 fails against 5000.
      ParseLevelShifts(text, "shifts.json", 5000);
      ADD_FAILURE() << "accepted " << k.record;
    } catch (const LevelShiftError& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gb
