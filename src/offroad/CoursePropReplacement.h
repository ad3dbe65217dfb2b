// The level designers' prop swap: in an offroad course file, every object of a placeholder kind
// (signs standing where trees are meant to go, say) gives way to an object of the replacement
// kind at its place, through the scene-editing Replacer. Everything else in the file stays as it
// was, and the file is written back with the courses' own layout, the same bytes every time.
#pragma once

#include <filesystem>
#include <string>

namespace gb {

/// Rewrites `file` and returns how many objects were replaced. A placeholder keeps its position
/// (and height, when it had one), its yaw and, when it had one, its size; without a size the
/// replacement takes its kind's own. Nothing is written when the file, a kind or the rewritten
/// course is wrong: std::runtime_error names the file, the object and the field.
/// `gameData` is the game's data folder, which the Replacer's engine reads its scene list from.
int ReplaceCourseProps(const std::filesystem::path& file, const std::string& placeholderKind,
                       const std::string& replacementKind, const std::filesystem::path& gameData);

}  // namespace gb
