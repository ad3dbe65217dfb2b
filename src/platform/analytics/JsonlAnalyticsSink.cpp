/*
 * Turns each analytics event into one line of JSON, appends it to a file that is moved aside when
 * full, and later tallies the stored lines by event name. CustomEvent takes the time from the
 * clock, Line formats the text and Append writes it, opening the file afresh for each event so
 * that nothing stays buffered between calls. AnalyticsSummary shares only the file names with the
 * sink and reads from disk, so it works without a sink object.
 */
#include "platform/analytics/JsonlAnalyticsSink.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"

namespace gb {
namespace {

// The device clock already counts local time, so its fields are printed as they are.
std::string TimeText(int64_t ticks) {
  int64_t sinceEpoch = ticks - kUnixEpochTicks;
  auto seconds = static_cast<std::time_t>(sinceEpoch / kTicksPerSecond);
  int millis = static_cast<int>((sinceEpoch % kTicksPerSecond) / 10'000);
  // Division truncates toward zero, so a moment before 1970 leaves a negative remainder: a quarter
  // second before it gives 0 seconds and -250 ms, which becomes -1 and 750.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[64];  // room for any int the compiler can imagine in each field
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", fields.tm_year + 1900,
                fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec,
                millis);
  return text;
}

}  // namespace

JsonlAnalyticsSink::JsonlAnalyticsSink(std::filesystem::path folder,
                                       std::function<int64_t()> clockTicks, uintmax_t rotateBytes)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      clockTicks_(std::move(clockTicks)),
      rotateBytes_(rotateBytes) {}

std::string JsonlAnalyticsSink::Line(const AnalyticsEvent& event, int64_t ticks) {
  nlohmann::json line = {{"time", TimeText(ticks)}, {"name", event.name}};
  nlohmann::json params = nlohmann::json::object();
  if (event.parameter) params[event.parameter->first] = event.parameter->second;
  line["params"] = params;
  // Names come from scene data and player-facing text: bytes that are not UTF-8 are replaced
  // rather than refused, so the line is always valid JSON.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonlAnalyticsSink::CustomEvent(const AnalyticsEvent& event) {
  Append(Line(event, clockTicks_ ? clockTicks_() : 0) + "\n");
}

void JsonlAnalyticsSink::Append(const std::string& line) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(file_, ec);
  // A failed size query, as when the file does not exist yet, skips the rotation. A line longer
  // than the whole limit still goes into an empty file. With a limit of 100, 90 bytes on disk and
  // a 20-byte line, the file moves first and the line starts a new one.
  if (!ec && size > 0 && size + line.size() > rotateBytes_) {
    // This replaces the previously rotated file, so one older file is kept at most. If the move
    // fails, the line is still appended to the oversized file.
    std::filesystem::rename(file_, folder_ / kRotatedFileName, ec);
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << line;
  // Flushing here brings a write error, such as a full disk, to light while it can still be
  // reported; the destructor would swallow it.
  if (out && out.flush()) return;
  if (reportedFailure_) return;
  reportedFailure_ = true;
  log::error("analytics: cannot write " + file_.string() + "; events of this run are not kept");
}

std::string AnalyticsSummary(const std::filesystem::path& folder) {
  std::map<std::string, int> counts;
  int unreadable = 0;
  for (const char* name : {JsonlAnalyticsSink::kRotatedFileName, JsonlAnalyticsSink::kFileName}) {
    std::ifstream in(folder / name);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      // Without exceptions a malformed line parses to a discarded value, which is no object and so
      // counts as unreadable.
      nlohmann::json event = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
      if (event.is_object() && event.contains("name") && event["name"].is_string())
        ++counts[event["name"].get<std::string>()];
      else
        ++unreadable;
    }
  }
  std::vector<std::pair<std::string, int>> rows(counts.begin(), counts.end());
  // The map yields names in alphabetical order and the stable sort keeps it among equal counts: a
  // 2, b 5, c 2 prints b, a, c.
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
  std::string text;
  for (auto& [name, count] : rows) text += std::to_string(count) + " " + name + "\n";
  if (unreadable > 0) text += std::to_string(unreadable) + " unreadable lines\n";
  if (rows.empty() && unreadable == 0) text = "no analytics events in " + folder.string() + "\n";
  return text;
}

}  // namespace gb
