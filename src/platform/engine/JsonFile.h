// Reading game data files as JSON, for every loader alike: a syntax fault, a number too large
// for a double ("1e999") or nesting deeper than any data file needs all come back as a DataError
// that names the file, never as the JSON library's own exception or a stack overflow.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/LoadContext.h"

namespace gb {

/// Deepest nesting of lists and objects a data file may use. The deepest scene file nests 16;
/// the cap keeps every recursive walk over a value (copies, dumps, comparisons) shallow.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text`; throws DataError "<file>: ..." for bad syntax, an out-of-range number or
/// nesting deeper than kMaxJsonDepth.
nlohmann::json ParseJsonText(std::string_view text, const std::string& file);
/// Reads and parses `file`; `what` names it in the message when it cannot be read
/// ("the scene file").
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view what);

/// At most `limit` characters of `value` as JSON, for messages: a data fault may be huge.
std::string JsonExcerpt(const nlohmann::json& value, size_t limit = 80);

/// `value` as a whole number in [low, high]; false for a fraction, a text, or a number outside
/// (which a plain get<int>() would silently wrap into range).
bool JsonToInt(const nlohmann::json& value, int64_t low, int64_t high, int64_t& out);
/// `value` as a number in [low, high] (finite), read as a double before any narrowing.
bool JsonToNumber(const nlohmann::json& value, double low, double high, double& out);

}  // namespace gb
