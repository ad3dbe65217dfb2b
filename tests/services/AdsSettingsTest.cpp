// The ads settings file: deep nesting and unreadable numbers fail with the file named, without
// walking the value to print it.
#include <gtest/gtest.h>

#include <fstream>

#include "services/AdsSettings.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

TEST(AdsSettings, HostileFilesFailNamingTheFile) {
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {std::string(200'000, '[') + std::string(200'000, ']'), "nest deeper"},
      {R"({"isTestAds": )" + std::string(60, '[') + std::string(60, ']') + "}",
       "'isTestAds' must be true or false"},
      {R"({"isTestAds": 1e999})", "cannot be read as JSON"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::ofstream(folder.path() / "ads.json") << c.text;
    try {
      LoadAdsSettings(folder.path() / "ads.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const std::runtime_error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("ads.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      EXPECT_LT(message.size(), 400u) << "the value is excerpted, not dumped whole";
    }
  }
  EXPECT_NO_THROW(LoadAdsSettings(std::filesystem::path(GEARBAY_DATA_DIR) / "ads.json"));
}

}  // namespace
}  // namespace gb::test
