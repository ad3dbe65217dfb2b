// Reading numbers back from the progress store when the store may hold anything: a value the
// game never writes (a damaged file, an edited one, an older game's) is brought into the range
// its reader can use before any arithmetic or indexing sees it.
#pragma once

#include <cstdint>
#include <string_view>

namespace gb {

class PlayerPrefs;

/// What a stored value outside its reader's range becomes.
enum class OutOfRange {
  Clamp,         ///< the nearer end of the range
  ReadAsAbsent,  ///< the absent value, where an end would mean something play never gave
};

/// The int stored under `key`, held to [lo, hi]. A stored value outside is logged (key, value and
/// range), replaced as `outside` says, and the replacement stored, so the repair is reported once
/// and sticks. An absent key reads as `absent`, clamped, and is logged only when `absent` itself
/// lies outside.
int32_t StoredIntWithin(PlayerPrefs& prefs, std::string_view key, int32_t lo, int32_t hi,
                        int32_t absent = 0, OutOfRange outside = OutOfRange::Clamp);

/// The float stored under `key`, held to [lo, hi] as above; a stored NaN or infinity is replaced by
/// `absent`.
float StoredFloatWithin(PlayerPrefs& prefs, std::string_view key, float lo, float hi, float absent);

/// a + b, held at the ends of the int range instead of wrapping.
int32_t SaturatingAdd(int32_t a, int64_t b);

}  // namespace gb
