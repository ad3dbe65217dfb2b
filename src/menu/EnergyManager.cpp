#include "menu/EnergyManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

constexpr uint64_t kTicksPerMillisecond = 10000;
constexpr int64_t kMillisecondsPerHour = 3'600'000;
/// Far longer than any authored interval, and small enough that no sum with a clock reading in
/// milliseconds can leave int64.
constexpr double kLongestIntervalMs = 1e12;

// The stored tick count; a missing or damaged text leaves `fallback`.
uint64_t ParseTicks(const std::string& text, uint64_t fallback) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    if (!text.empty())
      log::warning("stored '" + std::string(keys::EnergyTime) + "' = \"" + text +
                   "\" is not a tick count (decimal digits within 64 bits); reading it as " +
                   std::to_string(fallback));
    return fallback;
  }
  return value;
}

}  // namespace

EnergyManager::EnergyManager(const EnergyManager& other)
    : Component(other),
      energyText(other.energyText),
      timerText(other.timerText),
      maxEnergy(other.maxEnergy),
      maxTimeToWait(other.maxTimeToWait),
      lastEnergy(other.lastEnergy) {
  Instance = this;
}

uint64_t EnergyManager::Now() const { return static_cast<uint64_t>(engine().device().NowTicks()); }

int64_t EnergyManager::IntervalMilliseconds() const {
  if (!std::isfinite(maxTimeToWait) || maxTimeToWait <= 0) return 0;
  return std::llround(std::min<double>(maxTimeToWait, kLongestIntervalMs));
}

int EnergyManager::StoredEnergy(PlayerPrefs& prefs) {
  return StoredIntWithin(prefs, keys::Energy, 0, std::numeric_limits<int32_t>::max());
}

void EnergyManager::Start() {
  PlayerPrefs& prefs = engine().prefs();
  if (!prefs.HasKey(keys::Energy)) {
    prefs.SetInt(keys::Energy, maxEnergy);
    ResetTime();
  }
  StoredEnergy(prefs);  // a damaged count is put right once here, not reported every frame
  lastEnergy = ParseTicks(prefs.GetString(keys::EnergyTime), lastEnergy);
  SetEnergyValueText();
}

void EnergyManager::Update() {
  PlayerPrefs& prefs = engine().prefs();
  int energy = StoredEnergy(prefs);
  if (energy == maxEnergy) {
    WriteTimers(kFullText);
    return;
  }
  WriteTimers(r);
  Timer();
  if (millisecondsLeft_ < 0) {
    prefs.SetInt(keys::Energy, SaturatingAdd(energy, 1));
    SetEnergyValueText();
    ResetTime();
    // The next frame shows the new interval, not the overdue one.
    Timer();
  }
}

void EnergyManager::SetEnergyValueText() {
  if (energyText) energyText->text = std::to_string(engine().prefs().GetInt(keys::Energy));
}

void EnergyManager::ResetTime() {
  lastEnergy = Now();
  engine().prefs().SetString(keys::EnergyTime, std::to_string(Now()));
}

void EnergyManager::Timer() {
  uint64_t now = Now();
  if (now < lastEnergy) {
    // The clock was set back past the last step: the interval starts again from now rather than
    // counting the backwards jump as a huge wait.
    ResetTime();
    now = lastEnergy;
  }
  diff = now - lastEnergy;
  m = diff / kTicksPerMillisecond;
  // Whole milliseconds in integers: in single precision an absence of years cancels against the
  // interval to nonsense (a count that never steps). m is below 2^51, so it fits, and so do the
  // hours of it in an int.
  millisecondsLeft_ = IntervalMilliseconds() - static_cast<int64_t>(m);
  hours = static_cast<int>(millisecondsLeft_ / kMillisecondsPerHour);
  secondLeft = static_cast<float>(millisecondsLeft_ % kMillisecondsPerHour) / 1000.0f;
  r = CountdownText(millisecondsLeft_);
}

std::string EnergyManager::CountdownText(int64_t millisecondsLeft) {
  int64_t seconds = (std::max<int64_t>(millisecondsLeft, 0) + 500) / 1000;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%lldh:%02lldm:%02llds",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds % 3600 / 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

void EnergyManager::WriteTimers(const std::string& text) {
  for (auto& label : timerText)
    if (label) label->text = text;
}

void EnergyManager::Bind(ClassBinder<EnergyManager>& b) {
  b.field("energyText", &EnergyManager::energyText);
  b.field("timerText", &EnergyManager::timerText);
  b.field("maxEnergy", &EnergyManager::maxEnergy);
  b.field("maxTimeToWait", &EnergyManager::maxTimeToWait);
  b.field("secondLeft", &EnergyManager::secondLeft);
  b.field("r", &EnergyManager::r);
  b.field("hours", &EnergyManager::hours);
  b.op("SetEnergyValueText", &EnergyManager::SetEnergyValueText);
  b.op("ResetTime", &EnergyManager::ResetTime);
  b.op("Timer", &EnergyManager::Timer);
}

}  // namespace gb
