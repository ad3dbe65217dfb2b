#include "platform/engine/JsonFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace gb {
namespace {

// Thrown from inside the parser's callback, which has no way to say why it stopped.
struct TooDeep {};

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& file) {
  // The parser itself keeps its own stack, but what is built from it is walked recursively:
  // refuse deep nesting while parsing, before anything walks it.
  auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth >= kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
  } catch (const TooDeep&) {
    throw DataError(file + ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels; no data file needs that many");
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file + ": not valid JSON: " + e.what());
  } catch (const nlohmann::json::exception& e) {
    // Numbers too large for a double ("1e999") end up here.
    throw DataError(file + ": cannot be read as JSON: " + e.what());
  }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view what) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": cannot read " + std::string(what));
  std::stringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), file.string());
}

std::string JsonExcerpt(const nlohmann::json& value, size_t limit) {
  // Replace, not throw, for bytes that are not UTF-8: the excerpt is only for the reader.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

bool JsonToInt(const nlohmann::json& value, int64_t low, int64_t high, int64_t& out) {
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (high < 0 || v > static_cast<uint64_t>(high) || static_cast<int64_t>(v) < low) return false;
    out = static_cast<int64_t>(v);
    return true;
  }
  if (!value.is_number_integer()) return false;
  auto v = value.get<int64_t>();
  if (v < low || v > high) return false;
  out = v;
  return true;
}

bool JsonToNumber(const nlohmann::json& value, double low, double high, double& out) {
  if (!value.is_number()) return false;
  auto v = value.get<double>();
  if (!std::isfinite(v) || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace gb
