/*
 * Turns rows of pixels into a PNG file as they arrive. The constructor writes the signature and
 * header, AddRow filters a row and passes it to Deflate, and Deflate gathers compressed bytes in
 * out_ until Chunk writes them to the file. Call AddRow once for each row of the height, then
 * Finish once. The first failure is kept in error_, after which AddRow and Chunk do nothing, so a
 * caller may check only the result of Finish.
 */
#include "platform/render/PngStream.h"

#include <cstdlib>
#include <cstring>

namespace gb {
namespace {

constexpr size_t kOutBytes = 64 * 1024;  // compressed bytes gathered into each IDAT chunk
constexpr int kBytesPerPixel = 4;

// PNG stores its integers with the highest byte first: 256 becomes 0, 0, 1, 0.
void PutBigEndian(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

// Picks the neighbour nearest to left + up - upLeft. For 10, 20 and 12 that is 18, so up wins.
// Ties go to left, then up; PNG fixes this order, and a reader choosing otherwise would decode
// other pixels.
uint8_t Paeth(int left, int up, int upLeft) {
  int p = left + up - upLeft;
  int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(pb <= pc ? up : upLeft);
}

/// Row `row` filtered by PNG filter `type` against the row above it, into `out` (its first byte
/// the type); returns how far the bytes are from zero, the usual guess at what compresses best.
long Filter(int type, const uint8_t* row, const uint8_t* up, size_t size, uint8_t* out) {
  out[0] = static_cast<uint8_t>(type);
  long cost = 0;
  for (size_t i = 0; i < size; ++i) {
    // Neighbours are a whole pixel back, so red is predicted from red. The first pixel has none
    // and uses zero.
    int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    int upLeft = i >= kBytesPerPixel ? up[i - kBytesPerPixel] : 0;
    int predicted = type == 1   ? left
                    : type == 2 ? up[i]
                    : type == 3 ? (left + up[i]) / 2
                    : type == 4 ? Paeth(left, up[i], upLeft)
                                : 0;
    // The difference wraps at 256, and a reader's addition wraps it back: 5 - 10 is stored as 251.
    // Read as signed, that costs 5, not 251.
    auto value = static_cast<uint8_t>(row[i] - predicted);
    out[i + 1] = value;
    cost += std::abs(static_cast<int8_t>(value));
  }
  return cost;
}

}  // namespace

PngStream::PngStream(const std::filesystem::path& file, int width, int height)
    : path_(file), width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    Fail("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels has nothing to save");
    return;
  }
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) {
    Fail("the file cannot be made (is the folder there and writable?)");
    return;
  }
  if (deflateInit(&zip_, Z_DEFAULT_COMPRESSION) != Z_OK) {
    Fail("the compressor cannot start");
    return;
  }
  // Tells the destructor that there is a compressor to end; an earlier return leaves it false.
  zipOpen_ = true;
  size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
  previous_.assign(rowBytes, 0);  // the row above the first is taken as zeros
  // One byte more than the pixels, for the filter type in front.
  filtered_.resize(rowBytes + 1);
  trial_.resize(rowBytes + 1);
  out_.reserve(kOutBytes);

  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature)
    Fail("it cannot be written");
  // The last three bytes stay zero: deflate compression, the standard filters and no interlacing.
  uint8_t header[13] = {};
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header + 4, static_cast<uint32_t>(height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // red, green, blue and alpha
  Chunk("IHDR", header, sizeof header);
}

PngStream::~PngStream() {
  if (zipOpen_) deflateEnd(&zip_);
  if (file_) std::fclose(file_);
}

// Later failures often follow from the first, so only the first is reported.
void PngStream::Fail(const std::string& why) {
  if (error_.empty()) error_ = "cannot write the picture to '" + path_.string() + "': " + why;
}

void PngStream::Chunk(const char type[4], const uint8_t* data, size_t size) {
  // Also guards the writes below, since file_ is null when opening failed.
  if (!error_.empty()) return;
  uint8_t head[8];
  PutBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0, head + 4, 4);
  // The checksum covers type and data but not the length. An empty chunk must skip this call,
  // because zlib answers a null buffer with its starting value and the type's checksum would be
  // lost.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  uint8_t tail[4];
  PutBigEndian(tail, static_cast<uint32_t>(crc));
  if (std::fwrite(head, 1, sizeof head, file_) != sizeof head ||
      (size > 0 && std::fwrite(data, 1, size, file_) != size) ||
      std::fwrite(tail, 1, sizeof tail, file_) != sizeof tail)
    Fail("it cannot be written (is the disk full?)");
}

void PngStream::Deflate(const uint8_t* data, size_t size, int flush) {
  zip_.next_in = const_cast<Bytef*>(data);
  zip_.avail_in = static_cast<uInt>(size);
  uint8_t buffer[16 * 1024];
  int result = Z_OK;
  do {
    zip_.next_out = buffer;
    zip_.avail_out = sizeof buffer;
    result = deflate(&zip_, flush);
    if (result == Z_STREAM_ERROR) {
      Fail("the compressor failed");
      return;
    }
    out_.insert(out_.end(), buffer, buffer + (sizeof buffer - zip_.avail_out));
    // Tested after each buffer of at most 16 KiB, so a chunk stays below 80 KiB. At the end of the
    // stream the remainder goes out whatever its size.
    if (out_.size() >= kOutBytes || (flush == Z_FINISH && result == Z_STREAM_END)) {
      Chunk("IDAT", out_.data(), out_.size());
      out_.clear();
    }
  } while (zip_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

void PngStream::AddRow(const uint8_t* rgba) {
  if (!error_.empty()) return;
  if (rows_ >= height_) {
    Fail("more rows than its height of " + std::to_string(height_));
    return;
  }
  size_t size = previous_.size();
  long best = -1;
  // All five filters are tried on the raw row; an equal cost keeps the lower type. Swapping keeps
  // the winner in filtered_ and leaves the other buffer for the next trial.
  for (int type = 0; type <= 4; ++type) {
    long cost = Filter(type, rgba, previous_.data(), size, trial_.data());
    if (best < 0 || cost < best) {
      best = cost;
      filtered_.swap(trial_);
    }
  }
  // The next row is predicted from raw pixels, not filtered ones. Copying them only now leaves the
  // row above intact for the trials.
  std::memcpy(previous_.data(), rgba, size);
  ++rows_;
  Deflate(filtered_.data(), filtered_.size(), Z_NO_FLUSH);
}

std::string PngStream::Finish() {
  if (error_.empty() && rows_ != height_)
    Fail(std::to_string(rows_) + " rows given of its " + std::to_string(height_));
  if (error_.empty()) Deflate(nullptr, 0, Z_FINISH);
  Chunk("IEND", nullptr, 0);
  // Closing flushes what the C library still holds, so a full disk may show up only here.
  if (file_ && std::fclose(file_) != 0) Fail("it cannot be written (is the disk full?)");
  // Half a picture must not pass for a whole one (a device written to is left alone).
  std::error_code ignored;
  if (file_ && !error_.empty() && std::filesystem::is_regular_file(path_, ignored))
    std::filesystem::remove(path_, ignored);
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  return error_;
}

}  // namespace gb
