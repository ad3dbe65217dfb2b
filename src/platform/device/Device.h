// What the game asks of the machine it runs on (memory, network, clock, browser, screen, quit),
// behind one object so tests and headless runs can pin every answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/UrlOpener.h"

namespace gb {

/// Clock ticks are 100 ns each, counted from 0001-01-01 00:00.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
/// The ticks of 1970-01-01 00:00, where the system clock counts from.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Every member has an initializer so designated initializers can name just the ones they set
// (GCC warns about members left without one).
struct DeviceSettings {
  /// Replaces the machine's total memory (--device-memory MB); must be positive.
  std::optional<int> memoryMB = std::nullopt;
  /// Replaces the machine's network state (--network on|off).
  std::optional<bool> networkReachable = std::nullopt;
  /// Headless runs: the wall clock moves only as the game's frames advance it, so a scripted run
  /// sees the same times on every machine and every day.
  bool simulatedClock = false;
  /// Where the simulated clock starts: 2026-01-01 12:00:00. Midday keeps a time-zone slip from
  /// changing the date.
  int64_t clockStartTicks = 639'028'656'000'000'000;
  /// Headless runs record addresses instead of starting a browser.
  bool openUrlsForReal = true;
};

/// The total memory reported by a /proc/meminfo text, in whole MB; nothing when the text has no
/// usable MemTotal line.
std::optional<int> MemTotalMBFromMeminfo(std::string_view meminfo);

class Device {
 public:
  /// Used when the machine's memory cannot be read.
  static constexpr int kFallbackMemoryMB = 1024;
  /// Ours, not the platform's: the name the game is published under.
  static constexpr std::string_view kPackageIdentifier = "games.gearbay.suv";

  explicit Device(DeviceSettings settings = {});

  /// Total system memory in MB: the override, else MemTotal from /proc/meminfo, else
  /// kFallbackMemoryMB.
  int SystemMemoryMB() const;
  /// The override, else whether an interface other than loopback is up with a routable address.
  bool NetworkReachable() const;
  void SetMemoryMB(int megabytes);
  void SetNetworkReachable(bool reachable);
  /// Sets the wall clock and from then on keeps it simulated.
  void SetClockTicks(int64_t ticks);

  std::string AppVersion() const;
  std::string PackageIdentifier() const { return std::string(kPackageIdentifier); }

  /// Local wall-clock time in ticks (100 ns since 0001-01-01 00:00, local time).
  int64_t NowTicks() const;
  /// Called by the engine once per frame with the unscaled frame time; moves only a simulated
  /// clock, since the real one moves by itself.
  void AdvanceClock(double seconds);
  bool clockIsSimulated() const { return simulatedClock_; }

  /// Opens an http(s) address in the browser (or records it, headless); false when refused.
  bool OpenURL(std::string_view url) { return urlOpener_.Open(url); }
  const std::vector<std::string>& OpenedUrls() const { return urlOpener_.opened(); }

  /// Whether the screen should stay on while the game runs; the window backend applies it.
  void SetNeverSleep(bool neverSleep) { neverSleep_ = neverSleep; }
  bool NeverSleep() const { return neverSleep_; }

  /// Whether the screen is drawn by a software rasteriser; the window sets it once its GL
  /// context is up, before the first scene starts.
  void SetSoftwareRendering(bool software) { softwareRendering_ = software; }
  bool SoftwareRendering() const { return softwareRendering_; }

  /// Asks the main loop to end after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  std::optional<int> memoryMB_;
  // Read from /proc/meminfo on first use, so overridden runs never touch it.
  mutable std::optional<int> measuredMemoryMB_;
  std::optional<bool> networkReachable_;
  bool simulatedClock_;
  // The simulated clock: whole ticks plus the fraction of a tick the frames have added so far.
  // Rounding each frame to whole ticks would drift (a 0.4-tick frame would add nothing), and
  // summing seconds in one double loses precision as the total grows; carrying the fraction keeps
  // the clock within half a tick of the exact sum however long the run.
  int64_t clockTicks_;
  double clockTickFraction_ = 0;
  UrlOpener urlOpener_;
  bool neverSleep_ = false;
  bool softwareRendering_ = false;
  bool quitRequested_ = false;
};

}  // namespace gb
