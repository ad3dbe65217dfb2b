// Seeded mutation of data files for the loader fuzz runs: byte flips, cuts, copies, splices
// with other seeds and JSON-shaped tokens (huge numbers, deep brackets). The same seed gives the
// same inputs, so any input of a run can be made again from its number.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace gb::fuzz {

class Mutator {
 public:
  Mutator(std::vector<std::string> seeds, uint64_t seed) : seeds_(std::move(seeds)), seed_(seed) {}

  /// Input `index` of the run: a seed with one to four mutations, bounded to kMaxSize bytes.
  std::string Make(uint64_t index) const;

  static constexpr size_t kMaxSize = 64 * 1024;

 private:
  void MutateOnce(std::string& data, std::mt19937_64& random) const;

  std::vector<std::string> seeds_;
  uint64_t seed_;
};

}  // namespace gb::fuzz
