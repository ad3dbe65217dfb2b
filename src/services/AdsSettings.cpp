/*
 * Turns a JSON file into an AdsSettings value or throws, so a caller does not get a partly filled
 * one. The root must be an object; the known fields are then read through one typed template, and
 * last the keys are swept for names outside the known set. Failures found here pass through one
 * helper, which puts the file's path in front of the message.
 */
#include "services/AdsSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/JsonFile.h"

namespace gb {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

template <class T>
void Read(const nlohmann::json& root, const std::filesystem::path& file, const char* field,
          T& out) {
  auto it = root.find(field);
  if (it == root.end()) Fail(file, std::string("field '") + field + "' is missing");
  // Only bool and std::string fit this template: any T other than bool is checked as text, so a
  // number would need its own type test.
  constexpr bool kIsBool = std::is_same_v<T, bool>;
  if (kIsBool ? !it->is_boolean() : !it->is_string())
    Fail(file, std::string("field '") + field + "' must be " +
                   (kIsBool ? "true or false" : "a text") + ", got " + JsonExcerpt(*it));
  out = it->get<T>();
}

}  // namespace

AdsSettings LoadAdsSettings(const std::filesystem::path& file) {
  nlohmann::json root = ReadJsonFile(file, "the ads settings file");
  if (!root.is_object()) Fail(file, "expected an object of settings");
  AdsSettings s;
  // A new setting needs a line here and its name in the key sweep below, or the sweep rejects a
  // file that holds it.
  Read(root, file, "isTestAds", s.isTestAds);
  Read(root, file, "IsJugaadiApk", s.IsJugaadiApk);
  Read(root, file, "gameId", s.gameId);
  Read(root, file, "InterstitialID", s.InterstitialID);
  Read(root, file, "InterstitialID_Floored", s.InterstitialID_Floored);
  Read(root, file, "BannerID", s.BannerID);
  // A misspelt name would otherwise leave its setting at the default without a word.
  for (auto& [key, value] : root.items())
    if (key != "isTestAds" && key != "IsJugaadiApk" && key != "gameId" && key != "InterstitialID" &&
        key != "InterstitialID_Floored" && key != "BannerID")
      Fail(file, "unknown field '" + key + "'");
  return s;
}

}  // namespace gb
