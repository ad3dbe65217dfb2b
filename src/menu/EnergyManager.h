// The menu's energy meter: a stored count that refills one step per interval of wall-clock time
// up to its maximum, with a countdown to the next step ("0h:08m:30s"; "00:00:00" when full).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace gb {

class PlayerPrefs;

class EnergyManager : public Component {
 public:
  static inline Ref<EnergyManager> Instance;
  static constexpr const char* kFullText = "00:00:00";

  Ref<Text> energyText;
  std::vector<Ref<Text>> timerText;
  int maxEnergy = 5;
  float maxTimeToWait = 5000;  ///< refill interval in milliseconds
  uint64_t lastEnergy = 0;     ///< clock ticks of the last refill step or reset
  uint64_t diff = 0;
  uint64_t m = 0;
  float secondLeft = 0;
  std::string r;
  int hours = 0;

  EnergyManager() { Instance = this; }
  EnergyManager(const EnergyManager& other);

  void Start() override;
  void Update() override;

  void SetEnergyValueText();
  void ResetTime();
  void Timer();

  /// The countdown text for `millisecondsLeft`, as Timer writes it into r: whole seconds rounded
  /// half up, then split, so the seconds never read 60 ("0h:10m:00s" for 599.984 s). Time past
  /// the step reads as none left.
  static std::string CountdownText(int64_t millisecondsLeft);
  /// The stored count; nothing lowers it, so a negative one is damage and reads as 0.
  static int StoredEnergy(PlayerPrefs& prefs);

  static void Bind(ClassBinder<EnergyManager>& b);

 private:
  uint64_t Now() const;
  int64_t IntervalMilliseconds() const;
  void WriteTimers(const std::string& text);

  int64_t millisecondsLeft_ = 0;  ///< of the interval, as the last Timer found it
};

}  // namespace gb
