// Reading numbers back from a store that may hold anything, and the coin balance's arithmetic.
#include <gtest/gtest.h>

#include <limits>

#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb::test {
namespace {

constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();

// Every row reads with range 1..30 and default 7. Clamp moves a value to the nearer end, so the
// largest int reads as 30; ReadAsAbsent drops it and gives the default 7.
TEST(StoredIntWithin, KeepsValuesInRangeAndRepairsOthersOnceWithALogLine) {
  struct Case {
    int32_t stored;
    OutOfRange outside;
    int32_t read;
  };
  const Case cases[] = {
      {1, OutOfRange::Clamp, 1},         {30, OutOfRange::Clamp, 30},
      {0, OutOfRange::Clamp, 1},         {31, OutOfRange::Clamp, 30},
      {-5, OutOfRange::Clamp, 1},        {kTop, OutOfRange::Clamp, 30},
      {kBottom, OutOfRange::Clamp, 1},   {kTop, OutOfRange::ReadAsAbsent, 7},
      {-1, OutOfRange::ReadAsAbsent, 7}, {12, OutOfRange::ReadAsAbsent, 12},
  };
  for (const Case& c : cases) {
    auto prefs = PlayerPrefs::InMemory();
    prefs->SetInt("Level", c.stored);
    log::Capture lines;
    EXPECT_EQ(StoredIntWithin(*prefs, "Level", 1, 30, 7, c.outside), c.read) << c.stored;
    EXPECT_EQ(prefs->GetInt("Level"), c.read) << "the repair is stored: " << c.stored;
    // Worked out from the stored value alone, so the log line must be present for 31 and missing
    // for 12. A reader that logs on every read fails as surely as one that never does.
    bool outside = c.stored < 1 || c.stored > 30;
    EXPECT_EQ(lines.contains("stored 'Level' = " + std::to_string(c.stored) +
                             " is outside 1..30; using " + std::to_string(c.read)),
              outside)
        << lines.text();
    // The first read stored its repair, so this one finds a value in range and has nothing to
    // report.
    log::Capture again;
    StoredIntWithin(*prefs, "Level", 1, 30, 7, c.outside);
    EXPECT_EQ(again.text(), "") << "reported once: " << c.stored;
  }
}

TEST(StoredIntWithin, AnAbsentKeyReadsAsItsDefaultAndIsNotWritten) {
  auto prefs = PlayerPrefs::InMemory();
  log::Capture lines;
  // With no default given, an absent key reads as 0, which lies inside this range and causes no
  // log line.
  EXPECT_EQ(StoredIntWithin(*prefs, "Coins", 0, kTop), 0);
  EXPECT_EQ(lines.text(), "");
  // A default the reader cannot use (the parking level before the menu ever wrote one).
  EXPECT_EQ(StoredIntWithin(*prefs, "Mode1Level", 1, 30), 1);
  EXPECT_TRUE(lines.contains("stored 'Mode1Level' (absent, read as 0) is outside 1..30; using 1"))
      << lines.text();
  // Reading must not create keys, or HasKey could no longer tell a value never stored from one
  // that was.
  EXPECT_FALSE(prefs->HasKey("Coins"));
  EXPECT_FALSE(prefs->HasKey("Mode1Level"));
}

TEST(StoredFloatWithin, ClampsAndReplacesValuesThatAreNoNumber) {
  struct Case {
    float stored;
    float read;
  };
  // Finite values go to the nearer end: 4 becomes 5 and 1e30 becomes 8. NaN and negative infinity
  // take the default 6 instead, so infinity is not treated as a very small number. Each repair is
  // stored as well.
  const Case cases[] = {{7.5f, 7.5f},
                        {4.0f, 5.0f},
                        {1e30f, 8.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 6.0f},
                        {-std::numeric_limits<float>::infinity(), 6.0f}};
  for (const Case& c : cases) {
    auto prefs = PlayerPrefs::InMemory();
    prefs->SetFloat("Acceleration0", c.stored);
    EXPECT_FLOAT_EQ(StoredFloatWithin(*prefs, "Acceleration0", 5.0f, 8.0f, 6.0f), c.read)
        << c.stored;
    EXPECT_FLOAT_EQ(prefs->GetFloat("Acceleration0"), c.read) << c.stored;
  }
}

TEST(SaturatingAdd, HoldsAtTheEndsOfTheIntRange) {
  struct Case {
    int32_t a;
    int64_t b;
    int32_t sum;
  };
  // The amount is 64 bits wide, and adding first and clamping afterwards is not enough: -3 plus
  // the lowest int64 overflows even 64 bits. The last row checks that an exact result of 0 is left
  // alone.
  const Case cases[] = {
      {5, 3, 8},
      {kTop - 100, 500, kTop},
      {kTop, 1, kTop},
      {kBottom, -1, kBottom},
      {kBottom + 5, -10, kBottom},
      {0, std::numeric_limits<int64_t>::max(), kTop},
      {-3, std::numeric_limits<int64_t>::min(), kBottom},
      {kTop, -kTop, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(Coins, RewardsSaturateAndPurchasesNeverWrap) {
  auto prefs = PlayerPrefs::InMemory();
  prefs->SetInt(keys::Coins, kTop - 100);
  // The plain sum would pass the top by 400 and wrap to a negative balance.
  AddCoins(*prefs, 500);
  EXPECT_EQ(prefs->GetInt(keys::Coins), kTop)
      << "a reward near the top holds there, never negative";
  AddCoins(*prefs, 500);
  EXPECT_EQ(prefs->GetInt(keys::Coins), kTop);

  struct Case {
    int32_t balance;
    int32_t price;
    bool bought;
    int32_t left;
  };
  // A price equal to the balance is accepted and leaves 0; one coin short is refused and changes
  // nothing. For -50 the purchase is refused too, yet the stored balance becomes 0, so the repair
  // is kept. Without the check on negative prices, 100 - (-2000) would leave 2100.
  const Case cases[] = {
      {15000, 15000, true, 0},  {14999, 15000, false, 14999}, {kTop, kTop, true, 0},
      {100, 0, true, 100},      {-50, 10, false, 0},  // a damaged negative balance reads as 0
      {100, -2000, false, 100},                       // a negative price would pay the player
      {0, kTop, false, 0},
  };
  for (const Case& c : cases) {
    // The store is shared by all rows, so each sets its balance first and does not depend on the
    // row before.
    prefs->SetInt(keys::Coins, c.balance);
    EXPECT_EQ(SpendCoins(*prefs, c.price), c.bought) << c.balance << " - " << c.price;
    EXPECT_EQ(prefs->GetInt(keys::Coins), c.left) << c.balance << " - " << c.price;
  }
}

}  // namespace
}  // namespace gb::test
