/*
 * Turns seed inputs into damaged ones. Make starts a fresh generator for each index, picks a seed,
 * and applies one to four rounds of either MutateTree on a copy of the parsed seed or MutateOnce
 * on its bytes. Nothing is stored between calls. The order and number of random draws are part of
 * the result, as are the order and length of the tables they index: changing them changes which
 * input a number stands for.
 */
#include "fuzz/Mutator.h"

#include <array>
#include <cassert>
#include <iterator>
#include <string_view>

namespace gb::fuzz {
namespace {

// What data faults look like: numbers past every range, brackets that nest, values of the wrong
// kind, and keys the loaders know.
constexpr std::array<std::string_view, 32> kTokens = {"1e999",
                                                      "-1e999",
                                                      "1e308",
                                                      "-2147483649",
                                                      "2147483648",
                                                      "4294967296",
                                                      "18446744073709551616",
                                                      "-1",
                                                      "0",
                                                      "0.5",
                                                      "NaN",
                                                      "null",
                                                      "true",
                                                      "\"\"",
                                                      "[]",
                                                      "{}",
                                                      "[[[[[[[[[[[[[[[[",
                                                      "]]]]]]]]",
                                                      "{\"name\": \"x\", \"children\": [",
                                                      "\"include\": \"menu/garage.json\"",
                                                      "\"type\": \"Text\"",
                                                      "\"components\": [",
                                                      "\"position\": [1e38, 0, 0]",
                                                      "\"size\": [-1, 0, -1]",
                                                      ",",
                                                      ":",
                                                      "\"",
                                                      "\\u0000",
                                                      "\xff\xfe",
                                                      "\"kind\": \"cone\"",
                                                      "\"objects\": [",
                                                      "\"vehicles\": ["};

}  // namespace

Mutator::Mutator(std::vector<std::string> seeds, uint64_t seed)
    : seeds_(std::move(seeds)), seed_(seed) {
  // A seed that is not JSON still adds a discarded value, so trees_[i] always belongs to
  // seeds_[i].
  for (const std::string& s : seeds_)
    trees_.push_back(nlohmann::json::parse(s, nullptr, /*allow_exceptions=*/false));
}

std::string Mutator::Make(uint64_t index) const {
  assert(!seeds_.empty() && "A fuzz run needs at least one seed input.");
  // Input 7 can be made without making 0 to 6. The multiplier spreads run seeds apart: with a
  // plain sum, seed 1 at index 2 would equal seed 2 at index 1. Unsigned overflow just wraps.
  std::mt19937_64 random(seed_ * 0x9E3779B97F4A7C15ull + index);
  size_t pick = random() % seeds_.size();
  int rounds = 1 + static_cast<int>(random() % 4);
  // Seeds that are not JSON skip the coin toss and go straight to byte changes.
  if (!trees_[pick].is_discarded() && random() % 2 == 0) {
    nlohmann::json doc = trees_[pick];
    for (int r = 0; r < rounds; ++r) MutateTree(doc, random);
    // By default dump throws on text that is not valid UTF-8, which a misspelt key can become when
    // its first byte is cut from a longer character. The replace handler writes a substitute
    // instead.
    std::string data = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A tree that outgrows the limit is cut in mid-text and may no longer parse.
    if (data.size() > kMaxSize) data.resize(kMaxSize);
    return data;
  }
  std::string data = seeds_[pick];
  for (int r = 0; r < rounds; ++r) MutateOnce(data, random);
  if (data.size() > kMaxSize) data.resize(kMaxSize);
  return data;
}

void Mutator::MutateTree(nlohmann::json& doc, std::mt19937_64& random) const {
  // Every value of the tree, found without recursion; one of them changes.
  std::vector<nlohmann::json*> nodes{&doc};
  // The list grows while it is walked, so the loop goes by index and reads the size again each
  // time. The pointers stay good because doc is not changed until one node has been picked; the
  // next round collects them afresh.
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->is_structured())
      for (auto& child : *nodes[i]) nodes.push_back(&child);
  // The root is in the list too, so the whole document may be replaced.
  nlohmann::json& node = *nodes[random() % nodes.size()];
  static const nlohmann::json kNumbers = nlohmann::json::parse(
      "[1e308, -1e308, 3.5e38, -1, 0, 0.5, -0.0, 2147483647, 2147483648, -2147483649, 4294967296, "
      "18446744073709551615, -9223372036854775808, 1e-320, 360.5, 100000]");
  static const nlohmann::json kOthers = nlohmann::json::parse(
      R"([null, true, false, "", "x", "Nope", [], {}, [0, 0], [0, 0, 0, 0], {"name": "x"}])");
  switch (random() % 6) {
    case 0:  // a number past some range
      node = kNumbers[random() % kNumbers.size()];
      break;
    case 1:  // a value of another kind
      node = kOthers[random() % kOthers.size()];
      break;
    case 2:  // a key dropped, misspelt or added
      if (node.is_object() && !node.empty()) {
        auto it = std::next(node.begin(), static_cast<long>(random() % node.size()));
        // Key and value are copied first because the erase ends the iterator.
        std::string key = it.key();
        nlohmann::json value = *it;
        node.erase(key);
        // Drops the first letter and adds an e: "name" becomes "amee". In the other half of the
        // cases the key just stays missing.
        if (random() % 2) node[key.substr(1) + "e"] = value;
      } else if (node.is_object()) {
        node["extra"] = 1;
      }
      break;
    case 3:  // an element dropped or doubled
      if (node.is_array() && !node.empty()) {
        size_t at = random() % node.size();
        if (random() % 2)
          node.erase(at);
        else
          node.push_back(node[at]);
      }
      break;
    case 4:  // a value copied from elsewhere in the tree
      // The assignment takes its argument by value, so the source is copied whole before the node
      // is overwritten, even when one contains the other.
      node = *nodes[random() % nodes.size()];
      break;
    default:  // a value wrapped in a list
      // Turns 5 into [5]. Naming array() makes sure that the braces are read as a list.
      node = nlohmann::json::array({node});
      break;
  }
}

void Mutator::MutateOnce(std::string& data, std::mt19937_64& random) const {
  // Gives 0 to size inclusive, so an insert can also land at the very end. It suits insert and
  // erase, not indexing, which is why the cases below use a plain modulo after checking for empty
  // data.
  auto at = [&](size_t size) { return size ? static_cast<size_t>(random() % (size + 1)) : 0; };
  auto span = [&]() { return 1 + static_cast<size_t>(random() % 64); };
  switch (random() % 8) {
    case 0:  // flip a bit
      if (!data.empty()) data[random() % data.size()] ^= static_cast<char>(1u << (random() % 8));
      break;
    case 1: {  // an interesting byte
      // The length is spelt out because the first byte is zero, which would end a view made from
      // the pointer alone.
      static constexpr std::string_view kBytes("\0\xff[]{}\",:-9e.\\", 15);
      if (!data.empty()) data[random() % data.size()] = kBytes[random() % kBytes.size()];
      break;
    }
    case 2: {  // cut a span
      size_t from = at(data.size());
      // Starting at the end erases nothing, and a span that runs past the end is shortened to fit.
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
      // Sharing two of the eight draws makes tokens twice as likely as any other change.
      data.insert(at(data.size()), kTokens[random() % kTokens.size()]);
      break;
    case 6: {  // a number swapped for another
      // Takes the next digit from a random point on, which may lie inside a number: from the 2 in
      // 12.5 only "2.5" goes and the 1 stays. A leading minus stays too.
      size_t digit = data.find_first_of("0123456789", at(data.size()));
      if (digit == std::string::npos) break;
      size_t end = data.find_first_not_of("0123456789.eE+-", digit);
      // Draws from the first eight tokens only, which are all numbers; keep those at the front of
      // kTokens.
      data.replace(digit, (end == std::string::npos ? data.size() : end) - digit,
                   kTokens[random() % 8]);
      break;
    }
    default: {  // splice in a span of another seed
      // The draw covers all seeds, so it may return the one being changed.
      const std::string& other = seeds_[random() % seeds_.size()];
      if (other.empty()) break;
      size_t from = random() % other.size();
      data.insert(at(data.size()), other.substr(from, span() * 4));
      break;
    }
  }
}

}  // namespace gb::fuzz
