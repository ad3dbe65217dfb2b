#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Log.h"

namespace gb {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Days from 0001-01-01 to `date`, by the standard library's calendar rather than our constants.
int64_t DaysSinceYearOne(std::chrono::year_month_day date) {
  using std::chrono::sys_days;
  return (sys_days{date} - sys_days{std::chrono::year{1} / std::chrono::January / 1}).count();
}

TEST(UrlOpenerTest, AcceptsOnlyPlainHttpAddresses) {
  struct Case {
    std::string url;
    bool openable;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://example.com/path/page?q=1&lang=en#top", true},
      {"https://example.com:8443/x", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.com/@gearbay", true},  // '@' only means credentials before the host
      // ';' is an ordinary URL character, and the address goes to the launcher as one argument
      // with no shell in between, so it is harmless.
      {"https://example.com/a;b=c", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"www.example.com", false},
      {"-h", false},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"https://exa mple.com", false},
      {"https://a.com/\n", false},
      {"https://a.com/\x1b[2J", false},
      {"https://a.com/caf\xc3\xa9", false},  // raw UTF-8 must be percent-encoded
      {"http://x;rm -rf /", false},          // refused for its spaces, not its ';'
      {"https://our.store@elsewhere.example/", false},
      {"https://example.com:http/", false},
      {"https://example.com:65535/", true},
      {"https://example.com:65536/", false},
      {"https://example.com:99999/", false},
      {"https://example.com:0/", false},
      {"https://[2001:db8::1]:99999/", false},
      {"https://[2001:db8::1/", false},
      {"https://example.com/" + std::string(kMaxUrlLength - 20, 'a'), true},
      {"https://example.com/" + std::string(kMaxUrlLength - 19, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable);
  }
}

TEST(UrlOpenerTest, RefusalIsLoggedWithTheAddressMadePrintable) {
  UrlOpener opener(/*openForReal=*/false);
  log::Capture capture;
  EXPECT_FALSE(opener.Open("javascript:alert(1)\x1b[2J"));
  EXPECT_TRUE(capture.contains("warning: refused to open \"javascript:alert(1)\\x1b[2J\""))
      << capture.text();
  EXPECT_EQ(capture.text().find('\x1b'), std::string::npos);
  EXPECT_TRUE(opener.opened().empty());
}

TEST(UrlOpenerTest, RecordingModeNeverStartsTheLauncher) {
  // A launcher that cannot exist: starting it would fail the call.
  UrlOpener opener(/*openForReal=*/false, "/nonexistent/gearbay-launcher");
  log::Capture capture;
  EXPECT_TRUE(opener.Open("https://example.com/a"));
  EXPECT_TRUE(opener.Open("https://example.com/b"));
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
  EXPECT_EQ(capture.text(), "");
}

TEST(UrlOpenerTest, OpeningForRealStartsTheLauncherOrReportsWhyNot) {
  UrlOpener working(/*openForReal=*/true, "true");
  EXPECT_TRUE(working.Open("https://example.com/"));
  EXPECT_TRUE(working.Open("https://example.com/again"));  // reaps the first on the way
  EXPECT_EQ(working.opened().size(), 2u);

  UrlOpener missing(/*openForReal=*/true, "gearbay-no-such-launcher");
  log::Capture capture;
  EXPECT_FALSE(missing.Open("https://example.com/"));
  EXPECT_TRUE(capture.contains("could not start gearbay-no-such-launcher")) << capture.text();
  EXPECT_TRUE(missing.opened().empty());
}

TEST(DeviceTest, HeadlessDeviceRecordsUrls) {
  Device device({.openUrlsForReal = false});
  log::Capture capture;
  EXPECT_TRUE(device.OpenURL("https://example.com/store"));
  EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
  EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"https://example.com/store"});
  EXPECT_TRUE(capture.contains("file:///etc/passwd"));
}

TEST(DeviceTest, OverridesReplaceTheMachinesAnswers) {
  Device device({.memoryMB = 512, .networkReachable = false});
  EXPECT_EQ(device.SystemMemoryMB(), 512);
  EXPECT_FALSE(device.NetworkReachable());

  device.SetMemoryMB(3072);
  device.SetNetworkReachable(true);
  EXPECT_EQ(device.SystemMemoryMB(), 3072);
  EXPECT_TRUE(device.NetworkReachable());

  EXPECT_TRUE(Device({.networkReachable = true}).NetworkReachable());
}

TEST(DeviceTest, ReadsThisMachinesMemory) {
  log::Capture capture;
  EXPECT_GT(Device().SystemMemoryMB(), 0);
}

TEST(DeviceTest, ParsesMemTotalFromMeminfo) {
  struct Case {
    const char* text;
    std::optional<int> megabytes;
  };
  const Case cases[] = {
      {"MemTotal:       16314460 kB\nMemFree:         1234567 kB\n", 15932},
      {"MemFree:         1234567 kB\nMemTotal:        2097152 kB", 2048},  // not first, no '\n'
      {"MemFree:         1234567 kB\n", std::nullopt},
      {"MemTotal:            512 kB\n", std::nullopt},  // under one MB says nothing useful
      {"MemTotal:             16 MB\n", std::nullopt},
      {"MemTotal:           lots kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MemTotalMBFromMeminfo(c.text), c.megabytes);
  }
}

TEST(DeviceTest, ReportsWhatTheGameIsPublishedAs) {
  Device device;
  EXPECT_EQ(device.PackageIdentifier(), "games.gearbay.suv");
  EXPECT_FALSE(device.AppVersion().empty());
}

TEST(DeviceTest, SimulatedClockMovesOnlyWithFrames) {
  using namespace std::chrono;
  Device device({.simulatedClock = true});
  const int64_t start = DaysSinceYearOne(2026y / January / 1) * kTicksPerDay + kTicksPerDay / 2;
  EXPECT_EQ(device.NowTicks(), start);

  for (int frame = 0; frame < 60; ++frame) device.AdvanceClock(1.0 / 60.0);
  EXPECT_EQ(device.NowTicks(), start + kTicksPerSecond);

  // Half-tick frames: rounding each one on its own would add nothing or a whole tick each.
  for (int frame = 0; frame < 1000; ++frame) device.AdvanceClock(0.05e-6);
  EXPECT_EQ(device.NowTicks(), start + kTicksPerSecond + 500);
}

TEST(DeviceTest, SettingTheClockMakesItSimulated) {
  Device device;
  device.SetClockTicks(123'456'789);
  EXPECT_TRUE(device.clockIsSimulated());
  EXPECT_EQ(device.NowTicks(), 123'456'789);
  device.AdvanceClock(0.25);
  EXPECT_EQ(device.NowTicks(), 123'456'789 + kTicksPerSecond / 4);
}

TEST(DeviceTest, RealClockShowsLocalTimeAndIgnoresFrames) {
  using namespace std::chrono;
  EXPECT_EQ(DaysSinceYearOne(1970y / January / 1) * kTicksPerDay, kUnixEpochTicks);

  // Local time is UTC shifted by less than a day, whatever the zone.
  const int64_t utcNow =
      kUnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * kTicksPerSecond;
  Device device;
  device.AdvanceClock(10.0 * 86'400);
  EXPECT_FALSE(device.clockIsSimulated());
  EXPECT_LT(std::llabs(device.NowTicks() - utcNow), kTicksPerDay);
}

// Puts the process in another time zone for one test and back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* current = std::getenv("TZ")) saved_ = current;
    setenv("TZ", zone, /*overwrite=*/1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST(DeviceTest, RealClockAddsTheLocalOffset) {
  // POSIX zone strings count westwards: "UTC-3" is three hours ahead of UTC.
  const struct {
    const char* zone;
    int64_t offsetHours;
  } cases[] = {{"UTC-3", 3}, {"UTC+5", -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    ScopedTimeZone zone(c.zone);
    const int64_t utcNow =
        kUnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * kTicksPerSecond;
    const int64_t expected = utcNow + c.offsetHours * 3600 * kTicksPerSecond;
    // The two readings are moments apart; an hour's slack still tells every offset apart.
    EXPECT_LT(std::llabs(Device().NowTicks() - expected), 3600 * kTicksPerSecond);
  }
}

}  // namespace
}  // namespace gb
