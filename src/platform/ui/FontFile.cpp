/*
 * Looks a font up by file name in a fixed list of folders, and tests a font file by its first four
 * bytes alone. Neither function keeps state, and both report through their return value.
 */
#include "platform/ui/FontFile.h"

#include <cstring>
#include <fstream>

namespace gb {

std::string FontFileProblem(const std::filesystem::path& file) {
  // Taking an error_code makes the check return false instead of throwing, so an unreachable path
  // also reads as missing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return "font " + file.string() + " is missing";
  std::ifstream in(file, std::ios::binary);
  char tag[4];
  // A file shorter than four bytes fails here, so the comparisons below never see a partly filled
  // tag.
  if (!in.read(tag, 4)) return "font " + file.string() + " cannot be read";
  // TrueType outlines (version 1.0 or Apple's "true") or CFF outlines ("OTTO").
  static const char kTrueType[4] = {0, 1, 0, 0};
  if (std::memcmp(tag, kTrueType, 4) != 0 && std::memcmp(tag, "true", 4) != 0 &&
      std::memcmp(tag, "OTTO", 4) != 0)
    return "font " + file.string() + " is not a TrueType or OpenType font";
  return {};
}

std::filesystem::path FindFont(const std::filesystem::path& dataDir, const std::string& fileName) {
  const std::filesystem::path places[] = {
      dataDir / "fonts", "/usr/share/fonts/opentype/inter", "/usr/share/fonts/truetype/inter",
      "/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts"};
  for (const auto& place : places) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place / fileName, error)) return place / fileName;
  }
  return {};
}

}  // namespace gb
