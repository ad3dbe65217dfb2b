#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/PngStream.h"

namespace gb {

std::string SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0)
    return "cannot save '" + file.string() + "': the window has no size";
  PngStream png(file, width, height);
  // Read a strip of rows at a time from the top down (the GL counts rows from the bottom) and
  // compress each as it comes: the whole picture was 10 MB more at the peak of a windowed run.
  constexpr int kStripRows = 32;
  size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> strip(stride * static_cast<size_t>(std::min(kStripRows, height)));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  for (int top = 0; top < height && png.error().empty(); top += kStripRows) {
    int rows = std::min(kStripRows, height - top);
    glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    for (int row = rows - 1; row >= 0; --row) {
      uint8_t* pixels = &strip[static_cast<size_t>(row) * stride];
      // The window's alpha is whatever the blending left; a screenshot is opaque.
      for (size_t i = 3; i < stride; i += 4) pixels[i] = 255;
      png.AddRow(pixels);
    }
  }
  return png.Finish();
}

}  // namespace gb
