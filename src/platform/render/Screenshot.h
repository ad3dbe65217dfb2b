// Saves what the window shows (the back buffer, after the frame is drawn and before it is
// swapped) as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gb {

/// Rows of RGBA pixels read bottom-up (as GL reads them) turned top-down (as images store them).
void FlipRows(std::vector<uint8_t>& rgba, int width, int height);

/// Reads the current framebuffer and writes it to `file`; returns an error naming the file, or
/// empty on success.
std::string SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace gb
