#include "menu/EnergyManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

constexpr uint64_t kTicksPerMillisecond = 10000;

// The stored tick count; a missing or damaged text leaves `fallback`.
uint64_t ParseTicks(const std::string& text, uint64_t fallback) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}

std::string TwoDigits(long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02ld", value);
  return buffer;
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

void EnergyManager::Start() {
  PlayerPrefs& prefs = engine().prefs();
  if (!prefs.HasKey(keys::Energy)) {
    prefs.SetInt(keys::Energy, maxEnergy);
    ResetTime();
  }
  lastEnergy = ParseTicks(prefs.GetString(keys::EnergyTime), lastEnergy);
  SetEnergyValueText();
}

void EnergyManager::Update() {
  PlayerPrefs& prefs = engine().prefs();
  if (prefs.GetInt(keys::Energy) == maxEnergy) {
    WriteTimers(kFullText);
    return;
  }
  WriteTimers(r);
  Timer();
  if (secondLeft < 0) {
    prefs.SetInt(keys::Energy, prefs.GetInt(keys::Energy) + 1);
    SetEnergyValueText();
    ResetTime();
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
  secondLeft = (maxTimeToWait - static_cast<float>(m)) / 1000.0f;
  r = CountdownText(secondLeft);
  hours = static_cast<int>(static_cast<long>(secondLeft) / 3600);
  secondLeft -= 3600.0f * static_cast<float>(static_cast<long>(secondLeft) / 3600);
}

std::string EnergyManager::CountdownText(float secondsLeft) {
  long whole = static_cast<long>(secondsLeft);  // truncated toward zero
  std::string text = std::to_string(whole / 3600) + "h:";
  float rest = secondsLeft - 3600.0f * static_cast<float>(whole / 3600);
  text += TwoDigits(static_cast<long>(rest) / 60) + "m:";
  // Seconds round half away from zero, as the countdown has always shown them.
  text += TwoDigits(std::lround(std::fmod(rest, 60.0f))) + "s";
  return text;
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
