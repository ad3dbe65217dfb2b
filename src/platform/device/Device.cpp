#include "platform/device/Device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cassert>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include "BuildInfo.h"
#include "platform/engine/Log.h"

namespace gb {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The value part of a "MemTotal:" line, e.g. "   16314460 kB". The kernel always writes kB;
// any other unit means a format we do not understand, and guessing would be worse than the
// fallback.
std::optional<int> KilobytesAsMB(std::string_view value) {
  value = TrimSpaces(value);
  int64_t kilobytes = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), kilobytes);
  if (error != std::errc() || TrimSpaces(value.substr(end - value.data())) != "kB") {
    return std::nullopt;
  }
  int64_t megabytes = kilobytes / 1024;
  if (megabytes <= 0 || megabytes > INT_MAX) return std::nullopt;
  return static_cast<int>(megabytes);
}

std::optional<int> ReadSystemMemoryMB() {
  std::ifstream file("/proc/meminfo");
  if (!file) return std::nullopt;
  // /proc files report a size of 0, so read through the stream rather than by size.
  std::ostringstream text;
  text << file.rdbuf();
  return MemTotalMBFromMeminfo(text.str());
}

// Link-local addresses are given to any interface that is up, even with no router or DHCP answer
// behind it, so they say nothing about reaching the internet.
bool IsRoutableAddress(const sockaddr& address) {
  if (address.sa_family == AF_INET) {
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr);
    bool linkLocal = (ip >> 16) == 0xA9FE;  // 169.254.0.0/16
    bool loopback = (ip >> 24) == 127;
    return ip != 0 && !linkLocal && !loopback;
  }
  if (address.sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    return !IN6_IS_ADDR_UNSPECIFIED(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip) &&
           !IN6_IS_ADDR_LINKLOCAL(&ip);
  }
  return false;  // Packet-level entries (AF_PACKET) and the like carry no network address.
}

bool HasRoutableInterface() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    // Offline is the safe guess: the game's offline paths work anywhere, whereas claiming a
    // network would send it waiting on requests that cannot succeed.
    log::warning("cannot list the network interfaces; assuming the network is unreachable");
    return false;
  }
  bool found = false;
  for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
    unsigned flags = entry->ifa_flags;
    bool usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    found = usable && entry->ifa_addr && IsRoutableAddress(*entry->ifa_addr);
  }
  freeifaddrs(interfaces);
  return found;
}

int64_t RealLocalTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  auto now = std::chrono::system_clock::now();
  int64_t utcTicks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
  // The offset in force now, so summer time is accounted for; without a local time (no time-zone
  // data at all) the clock shows UTC.
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  int64_t offsetSeconds = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
  return kUnixEpochTicks + utcTicks + offsetSeconds * kTicksPerSecond;
}

}  // namespace

std::optional<int> MemTotalMBFromMeminfo(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemTotal:";
  size_t lineStart = 0;
  while (lineStart < meminfo.size()) {
    size_t lineEnd = meminfo.find('\n', lineStart);
    std::string_view line = meminfo.substr(lineStart, lineEnd - lineStart);
    if (line.starts_with(kKey)) return KilobytesAsMB(line.substr(kKey.size()));
    if (lineEnd == std::string_view::npos) break;
    lineStart = lineEnd + 1;
  }
  return std::nullopt;
}

Device::Device(DeviceSettings settings)
    : memoryMB_(settings.memoryMB),
      networkReachable_(settings.networkReachable),
      simulatedClock_(settings.simulatedClock),
      clockTicks_(settings.clockStartTicks),
      urlOpener_(settings.openUrlsForReal) {
  assert((!memoryMB_ || *memoryMB_ > 0) && "A device memory override must be positive.");
}

int Device::SystemMemoryMB() const {
  if (memoryMB_) return *memoryMB_;
  if (!measuredMemoryMB_) {
    measuredMemoryMB_ = ReadSystemMemoryMB();
    if (!measuredMemoryMB_) {
      // Memory picks the quality level; when it is unknown, the small device's level runs on
      // anything, while a guess on the high side could run out of memory.
      log::warning("cannot read the system memory from /proc/meminfo; assuming " +
                   std::to_string(kFallbackMemoryMB) + " MB");
      measuredMemoryMB_ = kFallbackMemoryMB;
    }
  }
  return *measuredMemoryMB_;
}

bool Device::NetworkReachable() const {
  // Not cached: the network comes and goes while the game runs.
  return networkReachable_ ? *networkReachable_ : HasRoutableInterface();
}

void Device::SetMemoryMB(int megabytes) {
  assert(megabytes > 0 && "A device memory override must be positive.");
  memoryMB_ = megabytes;
}

void Device::SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

void Device::SetClockTicks(int64_t ticks) {
  simulatedClock_ = true;
  clockTicks_ = ticks;
  clockTickFraction_ = 0;
}

std::string Device::AppVersion() const { return build::kVersion; }

int64_t Device::NowTicks() const {
  if (!simulatedClock_) return RealLocalTicks();
  return clockTicks_ + (clockTickFraction_ >= 0.5 ? 1 : 0);
}

void Device::AdvanceClock(double seconds) {
  assert(std::isfinite(seconds) && seconds >= 0 && "A frame time is a finite, non-negative span.");
  if (!simulatedClock_) return;
  double ticks = clockTickFraction_ + seconds * kTicksPerSecond;
  double whole = std::floor(ticks);
  clockTicks_ += static_cast<int64_t>(whole);
  clockTickFraction_ = ticks - whole;
}

}  // namespace gb
