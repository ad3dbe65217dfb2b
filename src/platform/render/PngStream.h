// Writes a PNG file row by row, compressing each row as it comes, so a picture is never held
// whole in memory, neither raw nor compressed: a screenshot of the window costs a few hundred
// kilobytes however large the window is. 8-bit RGBA, rows from the top.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace gb {

class PngStream {
 public:
  /// Opens `file` for a picture of width × height pixels; error() says why when it cannot.
  PngStream(const std::filesystem::path& file, int width, int height);
  ~PngStream();
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;

  /// The next row from the top: width × 4 bytes of red, green, blue and alpha.
  void AddRow(const uint8_t* rgba);
  /// Writes the end of the file and closes it; returns error() (empty when the file is whole).
  /// A picture given fewer rows than its height is an error, and leaves no valid file.
  std::string Finish();
  /// Empty while all is well; otherwise what went wrong, naming the file.
  const std::string& error() const { return error_; }

 private:
  void Chunk(const char type[4], const uint8_t* data, size_t size);
  void Deflate(const uint8_t* data, size_t size, int flush);
  void Fail(const std::string& why);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  int width_, height_, rows_ = 0;
  z_stream zip_{};
  bool zipOpen_ = false;
  std::vector<uint8_t> previous_, filtered_, trial_, out_;
  std::string error_;
};

}  // namespace gb
