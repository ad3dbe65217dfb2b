/*
 * Checks two receivers of analytics events: a sink that appends one JSON object per line to a
 * file, and an in-memory recorder. The sink tests write into a temporary folder with a clock they
 * supply, then read the files back both as raw lines and through AnalyticsSummary, which totals
 * events by name. The recorder test checks that totals survive after old events have been dropped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/JsonlAnalyticsSink.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "support/TestGame.h"

namespace gb {
namespace {

// Counted in 100 ns ticks from the start of year 1: 739,616.5 days. Adding 15,000,000 ticks
// therefore moves the time on by 1.5 s.
constexpr int64_t kNoon = 639'028'656'000'000'000;  // 2026-01-01 12:00:00

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonlAnalyticsSinkTest, WritesOneEscapedObjectPerEvent) {
  test::TempFolder folder;
  JsonlAnalyticsSink sink(folder.path(), [] { return kNoon + 15'000'000; });
  // The name holds a quote, a line break and a byte that is not valid UTF-8. The line break must
  // be escaped, or this event would take two lines and the count of 2 below would fail.
  sink.CustomEvent({"Gr_Buy_\"Rock\"\ney\xff", std::nullopt});
  sink.CustomEvent({"PM_L12_C", std::make_pair(std::string("lvl\\1"), 12)});
  auto lines = Lines(folder.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["time"], "2026-01-01T12:00:01.500");
  EXPECT_EQ(first["name"], "Gr_Buy_\"Rock\"\ney\xEF\xBF\xBD") << "bad bytes become U+FFFD";
  EXPECT_TRUE(first["params"].empty());
  EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["lvl\\1"], 12);
  EXPECT_EQ(AnalyticsSummary(folder.path()), "1 Gr_Buy_\"Rock\"\ney\xEF\xBF\xBD\n1 PM_L12_C\n");
}

TEST(JsonlAnalyticsSinkTest, RotatesAtItsSizeLimitAndTheSummaryCountsBothFiles) {
  test::TempFolder folder;
  JsonlAnalyticsSink sink(
      folder.path(), [] { return kNoon; }, /*rotateBytes=*/200);
  for (int i = 0; i < 6; ++i) sink.CustomEvent({"Splash", std::nullopt});
  // Six events need more than 200 bytes, so the file has to rotate on the way. The total of 6
  // across both files shows that rotation lost none.
  EXPECT_LE(std::filesystem::file_size(folder.path() / "analytics.jsonl"), 200u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "analytics.1.jsonl"));
  size_t kept = Lines(folder.path() / "analytics.jsonl").size() +
                Lines(folder.path() / "analytics.1.jsonl").size();
  EXPECT_EQ(kept, 6u);
  EXPECT_EQ(AnalyticsSummary(folder.path()), "6 Splash\n");
}

TEST(JsonlAnalyticsSinkTest, AnUnwritableFolderIsLoggedOnceAndDoesNotThrow) {
  test::TempFolder folder;
  // A folder where the file should be makes every write fail, for root too.
  std::filesystem::create_directories(folder.path() / "analytics.jsonl");
  JsonlAnalyticsSink sink(folder.path(), [] { return kNoon; });
  log::Capture capture;
  EXPECT_NO_THROW(sink.CustomEvent({"Splash", std::nullopt}));
  EXPECT_NO_THROW(sink.CustomEvent({"MainMenu", std::nullopt}));
  std::string text = capture.text();
  ASSERT_NE(text.find("cannot write"), std::string::npos) << text;
  // The second search starts one character past the first match, so finding nothing means the
  // message was logged once for two failed writes.
  EXPECT_EQ(text.find("cannot write", text.find("cannot write") + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

// A long session sends events without end: the recorder keeps the latest and counts them all.
TEST(RecordingAnalyticsTest, KeepsTheLatestEventsAndCountsEveryOne) {
  RecordingAnalytics recorder;
  const int sends = static_cast<int>(RecordingAnalytics::kKeptEvents) * 4;
  for (int i = 0; i < sends; ++i)
    recorder.CustomEvent({i % 2 ? "PM_L1_C" : "PM_L1_S", std::nullopt});
  recorder.CustomEvent({"Gr_Buy_Scout", std::nullopt});
  EXPECT_EQ(recorder.events().size(), RecordingAnalytics::kKeptEvents);
  EXPECT_EQ(recorder.events().back().name, "Gr_Buy_Scout");
  // This total is twice kKeptEvents, more than the kept list can hold, so Count cannot be counting
  // that list.
  EXPECT_EQ(recorder.Count("PM_L1_C"), sends / 2);
  EXPECT_EQ(recorder.Count("Gr_Buy_Scout"), 1);
  EXPECT_EQ(recorder.Count("never"), 0);
}

}  // namespace
}  // namespace gb
