// Draws Dear ImGui's draw lists with OpenGL 3.3, in place of the stock backend, so a steady
// frame makes no GL objects: one vertex array and one pair of buffers, grown with headroom and
// then only overwritten, every list of a frame uploaded together before any is drawn (a software
// rasteriser would otherwise finish the frame's earlier draws to overwrite their data). The font
// atlas goes to the GL as one channel of coverage, and its copy in memory is freed once it is
// there. Needs a current GL context and a built font atlas; one per context.
#pragma once

#include <cstddef>
#include <string>

#include "platform/render/StreamBuffer.h"

struct ImDrawData;

namespace gb {

class UiDrawRenderer {
 public:
  UiDrawRenderer();
  ~UiDrawRenderer();
  UiDrawRenderer(const UiDrawRenderer&) = delete;
  UiDrawRenderer& operator=(const UiDrawRenderer&) = delete;

  /// Empty when the shaders built; otherwise the compiler's complaint.
  const std::string& error() const { return error_; }

  /// Draws the frame's lists into the bound framebuffer (the viewport set to its pixels).
  void Render(const ImDrawData& data);

  /// The vertex and index stores' sizes in bytes, for the tests that check they stop growing.
  size_t vertexCapacity() const { return vertices_.capacity(); }
  size_t indexCapacity() const { return indices_.capacity(); }

 private:
  struct Run;
  void UploadFontAtlas();

  std::string error_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, font_ = 0;
  int projectionAt_ = -1, textureAt_ = -1;
  StreamBuffer vertices_, indices_;
};

}  // namespace gb
