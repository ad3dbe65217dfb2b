// Data files as JSON: every fault the JSON library can raise, numbers too large for a double and
// nesting deep enough to exhaust the stack come back as data errors naming the file.
#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/JsonFile.h"

namespace gb::test {
namespace {

// Hands back the message of the DataError that parsing raised, or an empty string when the text
// parsed. Another exception type is not caught here, so a raw library exception would fail the
// calling test.
std::string ErrorOf(const std::string& text) {
  try {
    ParseJsonText(text, "data/thing.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonFile, FaultsAreDataErrorsNamingTheFile) {
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"{\"a\": 1e999}", "cannot be read as JSON"},
      {"[-1e999]", "cannot be read as JSON"},
      {"{\"a\": ", "not valid JSON"},
      {"\"\xff\"", "not valid JSON"},
      {std::string(200'000, '[') + std::string(200'000, ']'), "nest deeper than 64"},
      {"{\"a\":" + std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']') + "}",
       "nest deeper"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf(c.text);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix check.
    EXPECT_EQ(error.rfind("data/thing.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_EQ(ErrorOf(deepest), "") << "nesting up to the cap is fine";
  EXPECT_EQ(ErrorOf("{\"a\": 1e308}"), "");
}

TEST(JsonFile, WholeNumbersAreCheckedBeforeNarrowing) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},  // get<int>() would wrap it to 2147483647
      {"18446744073709551615", false, 0},
      {"1.5", false, 0},
      {"\"3\"", false, 0},
  };
  for (const Case& c : cases) {
    int64_t out = 0;
    EXPECT_EQ(JsonToInt(nlohmann::json::parse(c.text), INT_MIN, INT_MAX, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.text;
    }
  }
  double number = 0;
  // 1e308 is a finite double, so it parses and the range check has to turn it down.
  EXPECT_FALSE(JsonToNumber(nlohmann::json::parse("1e308"), -1e6, 1e6, number));
  EXPECT_TRUE(JsonToNumber(nlohmann::json::parse("-2.5"), -1e6, 1e6, number));
  EXPECT_EQ(number, -2.5);
  EXPECT_LE(JsonExcerpt(nlohmann::json(std::string(5000, 'x'))).size(), 83u);
}

}  // namespace
}  // namespace gb::test
