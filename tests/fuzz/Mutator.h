// Seeded mutation of data files for the loader fuzz runs. Half the inputs change bytes (flips,
// cuts, copies, splices with other seeds, JSON-shaped tokens such as huge numbers and deep
// brackets), which tries the parsers; for seeds that are JSON the other half change values in
// the parsed tree (numbers past their ranges, values of the wrong kind, misspelt or missing
// keys, copied elements) and stay valid JSON, which tries the checks behind the parser. The same
// seed gives the same inputs, so any input of a run can be made again from its number.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace gb::fuzz {

class Mutator {
 public:
  Mutator(std::vector<std::string> seeds, uint64_t seed);

  /// Input `index` of the run: a seed with one to four mutations, bounded to kMaxSize bytes.
  std::string Make(uint64_t index) const;

  static constexpr size_t kMaxSize = 64 * 1024;

 private:
  void MutateOnce(std::string& data, std::mt19937_64& random) const;
  void MutateTree(nlohmann::json& doc, std::mt19937_64& random) const;

  std::vector<std::string> seeds_;
  std::vector<nlohmann::json> trees_;  // the parsed seed, or discarded when it is not JSON
  uint64_t seed_;
};

}  // namespace gb::fuzz
