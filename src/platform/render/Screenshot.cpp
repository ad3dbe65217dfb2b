#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace gb {

void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<ptrdiff_t>(y * stride),
                     rgba.begin() + static_cast<ptrdiff_t>((y + 1) * stride),
                     rgba.begin() + static_cast<ptrdiff_t>((height - 1 - y) * stride));
}

std::string SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0)
    return "cannot save '" + file.string() + "': the window has no size";
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The window's alpha is whatever the blending left; a screenshot is opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  FlipRows(pixels, width, height);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4))
    return "cannot write the screenshot to '" + file.string() +
           "' (is the folder there and writable?)";
  return {};
}

}  // namespace gb
