// Checks a TrueType or OpenType font file before the UI's font atlas takes it: the atlas stops
// the program on a file it cannot read, where the game should fall back to its built-in font.
#pragma once

#include <filesystem>
#include <string>

namespace gb {

/// Empty when `file` can be read and starts as a font does; otherwise what is wrong with it,
/// naming the file.
std::string FontFileProblem(const std::filesystem::path& file);

/// Where the UI's typeface `fileName` is: the data folder's fonts/ first (a font shipped with
/// the game), then the system's font folders. Empty when it is in none of them.
std::filesystem::path FindFont(const std::filesystem::path& dataDir, const std::string& fileName);

}  // namespace gb
