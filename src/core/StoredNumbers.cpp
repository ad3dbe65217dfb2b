/*
 * Reads numbers from the prefs and holds them to the caller's range: a value that has to change is
 * logged, written back and returned in its corrected form. An absent key is answered from the
 * clamped default and nothing is written for it. The saturating sum uses no store and works in 64
 * bits before narrowing.
 */
#include "core/StoredNumbers.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

template <class T>
std::string Text(T value) {
  if constexpr (std::is_floating_point_v<T>)
    return FloatText(value);
  else
    return std::to_string(value);
}

// Only words the warning: `stored` adds the closing phrase, and the caller does the writing.
template <class T>
void Report(std::string_view key, const std::string& found, T lo, T hi, T used, bool stored) {
  log::warning("stored '" + std::string(key) + "' " + found + " is outside " + Text(lo) + ".." +
               Text(hi) + "; using " + Text(used) + (stored ? " and storing it" : ""));
}

}  // namespace

int32_t StoredIntWithin(PlayerPrefs& prefs, std::string_view key, int32_t lo, int32_t hi,
                        int32_t absent, OutOfRange outside) {
  assert(lo <= hi && "A stored int's range must not be empty.");
  // Worked out first because both an absent key and ReadAsAbsent return it; an absent value of 0
  // in the range 1..5 becomes 1.
  int32_t absentUsed = std::clamp(absent, lo, hi);
  if (!prefs.HasKey(key)) {
    if (absentUsed != absent)
      Report(key, "(absent, read as " + Text(absent) + ")", lo, hi, absentUsed, false);
    return absentUsed;
  }
  int32_t value = prefs.GetInt(key, absent);
  // With the range 0..4 and absent 0, a stored 9 becomes 4 under Clamp and 0 under ReadAsAbsent.
  int32_t used = value < lo || value > hi
                     ? (outside == OutOfRange::Clamp ? std::clamp(value, lo, hi) : absentUsed)
                     : value;
  if (used != value) {
    Report(key, "= " + Text(value), lo, hi, used, true);
    prefs.SetInt(key, used);
  }
  return used;
}

float StoredFloatWithin(PlayerPrefs& prefs, std::string_view key, float lo, float hi,
                        float absent) {
  assert(lo <= hi && "A stored float's range must not be empty.");
  if (!prefs.HasKey(key)) return std::clamp(absent, lo, hi);
  float value = prefs.GetFloat(key, absent);
  // NaN has to be caught before the clamp, whose comparisons are all false for it and would let it
  // through.
  float used = std::isfinite(value) ? std::clamp(value, lo, hi) : std::clamp(absent, lo, hi);
  if (used != value) {
    Report(key, "= " + Text(value), lo, hi, used, true);
    prefs.SetFloat(key, used);
  }
  return used;
}

int32_t SaturatingAdd(int32_t a, int64_t b) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // b is clamped first so the sum itself cannot leave int64.
  int64_t sum = int64_t{a} + std::clamp(b, kLow - kHigh, kHigh - kLow);
  // For a = 2147483000 and b = 1000 the sum is 2147484000, which is held at 2147483647.
  return static_cast<int32_t>(std::clamp(sum, kLow, kHigh));
}

}  // namespace gb
