// Saves what the window shows (the back buffer, after the frame is drawn and before it is
// swapped) as a PNG file.
#pragma once

#include <filesystem>
#include <string>

namespace gb {

/// Reads the current framebuffer and writes it to `file`; returns an error naming the file, or
/// empty on success.
std::string SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace gb
