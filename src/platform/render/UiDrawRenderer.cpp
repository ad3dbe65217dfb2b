#include "platform/render/UiDrawRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/render/DrawTally.h"
#include "platform/render/GlProgram.h"

namespace gb {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

/// A rectangle of the framebuffer in GL's pixels, y up: a scissor box, or the reach of a
/// command's vertices.
struct Box {
  float x0, y0, x1, y1;
  bool Holds(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
  bool operator==(const Box&) const = default;
};

/// Where the command's triangles reach, in framebuffer pixels, y up.
Box Reach(const ImDrawList& list, const ImDrawCmd& cmd, ImVec2 offset, ImVec2 scale, float height) {
  Box b{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
  const ImDrawIdx* index = list.IdxBuffer.Data + cmd.IdxOffset;
  const ImDrawVert* vertices = list.VtxBuffer.Data + cmd.VtxOffset;
  for (unsigned i = 0; i < cmd.ElemCount; ++i) {
    ImVec2 p = vertices[index[i]].pos;
    float x = (p.x - offset.x) * scale.x, y = height - (p.y - offset.y) * scale.y;
    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  }
  return b;
}

}  // namespace

/// Commands drawn as one: contiguous indices from one vertex start, one texture, and one
/// scissor that cuts each of them as its own clip would. A command whose triangles lie inside
/// its clip is cut by nothing, so it joins any run whose scissor holds them; the run of such
/// commands alone draws unscissored. Only a pixel's centre inside a triangle is drawn, so a
/// triangle whose corners lie inside a box draws nothing outside it.
struct UiDrawRenderer::Run {
  unsigned texture = 0;
  unsigned vertexStart = 0;
  size_t index = 0;
  unsigned count = 0;
  bool cut = false;  ///< some command in it needs `scissor`; otherwise `reach` is all it covers
  Box scissor{}, reach{};

  /// Takes the command in when it can be drawn with the rest; false leaves the run as it was.
  bool Join(unsigned commandTexture, unsigned start, size_t at, unsigned elements, const Box& clip,
            const Box& covers) {
    if (count == 0 || commandTexture != texture || start != vertexStart || at != index + count)
      return false;
    bool inside = clip.Holds(covers);
    if (cut) {
      if (inside ? !scissor.Holds(covers) : !(clip == scissor)) return false;
    } else if (!inside) {
      if (!clip.Holds(reach)) return false;
      cut = true;
      scissor = clip;
    }
    reach = {std::min(reach.x0, covers.x0), std::min(reach.y0, covers.y0),
             std::max(reach.x1, covers.x1), std::max(reach.y1, covers.y1)};
    count += elements;
    return true;
  }
};

UiDrawRenderer::UiDrawRenderer() {
  program_ = LinkGlProgram(kVertex, kFragment, error_);
  projectionAt_ = glGetUniformLocation(program_, "uProjection");
  textureAt_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  constexpr GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  UploadFontAtlas();
  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "gearbay";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // glDrawElementsBaseVertex
}

UiDrawRenderer::~UiDrawRenderer() {
  if (ImGui::GetCurrentContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->SetTexID(nullptr);
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
  }
  glDeleteTextures(1, &font_);
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void UiDrawRenderer::UploadFontAtlas() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  assert(pixels && "The font atlas is built before the UI renderer starts.");
  glGenTextures(1, &font_);
  glBindTexture(GL_TEXTURE_2D, font_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage only: white with the coverage as alpha, as the atlas's RGBA form would be, at a
  // quarter of its memory.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(font_)));
  // The glyphs' places stay; their pixels live in the GL from here on.
  atlas.ClearTexData();
}

void UiDrawRenderer::Render(const ImDrawData& data) {
  float width = data.DisplaySize.x * data.FramebufferScale.x;
  float height = data.DisplaySize.y * data.FramebufferScale.y;
  if (!error_.empty() || width <= 0 || height <= 0 || data.TotalVtxCount == 0) return;

  GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE),
            depth = glIsEnabled(GL_DEPTH_TEST), stencil = glIsEnabled(GL_STENCIL_TEST),
            scissor = glIsEnabled(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_PRIMITIVE_RESTART);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  // Screen points to clip space, y down.
  float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // clang-format off
  const float projection[16] = {
      2 / (r - l),       0,                 0,  0,
      0,                 2 / (t - b),       0,  0,
      0,                 0,                 -1, 0,
      (r + l) / (l - r), (t + b) / (b - t), 0,  1};
  // clang-format on
  glUseProgram(program_);
  glUniform1i(textureAt_, 0);
  glUniformMatrix4fv(projectionAt_, 1, GL_FALSE, projection);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);

  // Every list into the one pair of stores, one after the other, before anything is drawn.
  vertices_.Reserve(GL_ARRAY_BUFFER, static_cast<size_t>(data.TotalVtxCount) * sizeof(ImDrawVert));
  indices_.Reserve(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx));
  size_t vertexAt = 0, indexAt = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    size_t vertexBytes = static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
    size_t indexBytes = static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexAt),
                    static_cast<GLsizeiptr>(vertexBytes), list.VtxBuffer.Data);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexAt),
                    static_cast<GLsizeiptr>(indexBytes), list.IdxBuffer.Data);
    vertexAt += vertexBytes;
    indexAt += indexBytes;
  }

  // Every command changes clip or texture from the one before (ImGui joins the rest), but
  // most clips cut nothing: those commands are drawn together, a draw being what a software
  // rasteriser pays for.
  ImVec2 offset = data.DisplayPos, scale = data.FramebufferScale;
  GLint firstVertex = 0;
  size_t firstIndex = 0;
  unsigned bound = ~0u;
  Run run;
  auto draw = [&] {
    if (run.count == 0) return;
    const Box& s = run.cut ? run.scissor : Box{0, 0, width, height};
    glScissor(static_cast<int>(s.x0), static_cast<int>(s.y0), static_cast<int>(s.x1 - s.x0),
              static_cast<int>(s.y1 - s.y0));
    if (run.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      bound = run.texture;
    }
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(run.count),
                             sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(run.index * sizeof(ImDrawIdx)),
                             firstVertex + static_cast<GLint>(run.vertexStart));
    DrawTally::Count(DrawPass::Ui);
    run.count = 0;
  };
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // Nothing of the game's draws through callbacks; a reset asks for the state above,
        // which no draw here changes.
        draw();
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
        continue;
      }
      float x0 = (cmd.ClipRect.x - offset.x) * scale.x, y0 = (cmd.ClipRect.y - offset.y) * scale.y;
      float x1 = (cmd.ClipRect.z - offset.x) * scale.x, y1 = (cmd.ClipRect.w - offset.y) * scale.y;
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      // The scissor as whole pixels, as glScissor takes it.
      Box clip{std::trunc(x0), std::trunc(height - y1), 0, 0};
      clip.x1 = clip.x0 + std::trunc(x1 - x0);
      clip.y1 = clip.y0 + std::trunc(y1 - y0);
      auto texture = static_cast<unsigned>(reinterpret_cast<uintptr_t>(cmd.GetTexID()));
      size_t index = firstIndex + cmd.IdxOffset;
      Box covers = Reach(list, cmd, offset, scale, height);
      if (run.Join(texture, cmd.VtxOffset, index, cmd.ElemCount, clip, covers)) continue;
      draw();
      run = {texture, cmd.VtxOffset, index, cmd.ElemCount, !clip.Holds(covers), clip, covers};
    }
    draw();  // the next list starts at other vertices
    firstVertex += list.VtxBuffer.Size;
    firstIndex += static_cast<size_t>(list.IdxBuffer.Size);
  }

  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  auto restore = [](GLenum what, GLboolean on) { on ? glEnable(what) : glDisable(what); };
  restore(GL_BLEND, blend);
  restore(GL_CULL_FACE, cull);
  restore(GL_DEPTH_TEST, depth);
  restore(GL_STENCIL_TEST, stencil);
  restore(GL_SCISSOR_TEST, scissor);
}

}  // namespace gb
