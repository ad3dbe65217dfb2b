#include "fuzz/Mutator.h"

#include <array>
#include <cassert>
#include <string_view>

namespace gb::fuzz {
namespace {

// What data faults look like: numbers past every range, brackets that nest, values of the wrong
// kind, and keys the loaders know.
constexpr std::array<std::string_view, 32> kTokens = {
    "1e999", "-1e999", "1e308", "-2147483649", "2147483648", "4294967296", "18446744073709551616",
    "-1", "0", "0.5", "NaN", "null", "true", "\"\"", "[]", "{}", "[[[[[[[[[[[[[[[[", "]]]]]]]]",
    "{\"name\": \"x\", \"children\": [", "\"include\": \"menu/garage.json\"", "\"type\": \"Text\"",
    "\"components\": [", "\"position\": [1e38, 0, 0]", "\"size\": [-1, 0, -1]", ",", ":", "\"",
    "\\u0000", "\xff\xfe", "\"kind\": \"cone\"", "\"objects\": [", "\"vehicles\": ["};

}  // namespace

std::string Mutator::Make(uint64_t index) const {
  assert(!seeds_.empty() && "A fuzz run needs at least one seed input.");
  std::mt19937_64 random(seed_ * 0x9E3779B97F4A7C15ull + index);
  std::string data = seeds_[random() % seeds_.size()];
  int rounds = 1 + static_cast<int>(random() % 4);
  for (int r = 0; r < rounds; ++r) MutateOnce(data, random);
  if (data.size() > kMaxSize) data.resize(kMaxSize);
  return data;
}

void Mutator::MutateOnce(std::string& data, std::mt19937_64& random) const {
  auto at = [&](size_t size) { return size ? static_cast<size_t>(random() % (size + 1)) : 0; };
  auto span = [&]() { return 1 + static_cast<size_t>(random() % 64); };
  switch (random() % 8) {
    case 0:  // flip a bit
      if (!data.empty()) data[random() % data.size()] ^= static_cast<char>(1u << (random() % 8));
      break;
    case 1: {  // an interesting byte
      static constexpr std::string_view kBytes("\0\xff[]{}\",:-9e.\\", 15);
      if (!data.empty()) data[random() % data.size()] = kBytes[random() % kBytes.size()];
      break;
    }
    case 2: {  // cut a span
      size_t from = at(data.size());
      data.erase(from, span());
      break;
    }
    case 3: {  // copy a span elsewhere
      if (data.empty()) break;
      size_t from = random() % data.size();
      std::string piece = data.substr(from, span());
      data.insert(at(data.size()), piece);
      break;
    }
    case 4:
    case 5:  // a token
      data.insert(at(data.size()), kTokens[random() % kTokens.size()]);
      break;
    case 6: {  // a number swapped for another
      size_t digit = data.find_first_of("0123456789", at(data.size()));
      if (digit == std::string::npos) break;
      size_t end = data.find_first_not_of("0123456789.eE+-", digit);
      data.replace(digit, (end == std::string::npos ? data.size() : end) - digit, kTokens[random() % 8]);
      break;
    }
    default: {  // splice in a span of another seed
      const std::string& other = seeds_[random() % seeds_.size()];
      if (other.empty()) break;
      size_t from = random() % other.size();
      data.insert(at(data.size()), other.substr(from, span() * 4));
      break;
    }
  }
}

}  // namespace gb::fuzz
