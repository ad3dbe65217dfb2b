// An image in memory: width × height pixels of 8-bit red, green, blue and alpha, rows from the
// top. What the texture library hands the renderer, and what tests look at without a GPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb {

struct TextureData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  TextureData() = default;
  TextureData(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {}

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace gb
