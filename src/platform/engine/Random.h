// The game's one source of random draws, seeded once per run (--seed), so a scripted run draws
// the same numbers every time. The mapping from bits to ranges is our own, not the standard
// library's distributions, whose results differ between library versions.
#pragma once

#include <cstdint>

namespace gb {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { SetSeed(seed); }
  void SetSeed(uint64_t seed);

  /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A number in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// A number in [0, 1].
  float value();
  uint64_t NextBits();

 private:
  uint64_t state_[4];
};

}  // namespace gb
