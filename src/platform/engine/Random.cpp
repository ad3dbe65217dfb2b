#include "platform/engine/Random.h"

namespace gb {
namespace {

uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::SetSeed(uint64_t seed) {
  // xoshiro256** wants a state that is not all zero; splitmix spreads any seed over it.
  for (auto& word : state_) word = splitMix(seed);
}

uint64_t Random::NextBits() {
  uint64_t result = rotl(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejecting the few draws below the threshold makes every value of the span equally likely.
  uint64_t threshold = (0 - span) % span;
  uint64_t draw = NextBits();
  while (draw < threshold) draw = NextBits();
  return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::value() { return static_cast<float>((NextBits() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace gb
