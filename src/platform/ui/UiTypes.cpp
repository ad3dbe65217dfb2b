/*
 * Converts colours between float channels, hex text and a packed integer.
 */
#include "platform/ui/UiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gb {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounding to nearest makes hex text survive a round trip: 80 loads as 128/255 and comes back as
// 128.
unsigned int Byte(float channel) {
  return static_cast<unsigned int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and leave alpha at 1; nine give four.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // Exactly "#", eight digits and the terminating null.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", Byte(r), Byte(g), Byte(b), Byte(a));
  return buffer;
}

// Opaque red packs to 0xFF0000FF.
unsigned int Color::Packed() const {
  return Byte(a) << 24 | Byte(b) << 16 | Byte(g) << 8 | Byte(r);
}

}  // namespace gb
