/*
 * Uploads the quads that EffectBatch collects and draws them with one indexed call. The
 * constructor builds the program and records the vertex layout in a vertex array; Render then
 * finds the view, collects, grows the index buffer if needed, uploads and draws. The index buffer
 * outlives the frame because its pattern does not depend on the quads, while the vertices are
 * replaced each time. Render changes depth and blend state and puts back fixed values, not the
 * ones it found.
 */
#include "platform/render/EffectsRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawTally.h"
#include "platform/render/GlProgram.h"

namespace gb {
namespace {

// Neither shader body has a version line, since LinkGlProgram adds it. The locations here must
// match the attribute numbers in the constructor, and the attributes must match the fields of
// EffectVertex.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out float vKind;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vKind = aKind;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Kinds: 0 a flat quad, 1 a soft dot, 2 a glow, 3 a leaf (where two discs overlap: pointed at
// both ends along the quad's up, 0.8 of its width across); 4 added means the light adds up (its
// alpha goes out as 0, so the premultiplied blend adds the colour instead of covering).
const char* kFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vKind;
out vec4 fragColor;
void main() {
  float kind = vKind;
  float additive = 0.0;
  if (kind > 3.5) {
    additive = 1.0;
    kind -= 4.0;
  }
  float d = length(vCorner);
  float cover = 1.0;
  if (kind > 2.5) {
    float edge = max(length(vCorner - vec2(0.6, 0.0)), length(vCorner + vec2(0.6, 0.0)));
    cover = 1.0 - smoothstep(0.9, 1.0, edge);
  } else if (kind > 1.5) {
    float fall = max(1.0 - d, 0.0);
    cover = fall * fall + 0.6 * smoothstep(0.35, 0.0, d);
  } else if (kind > 0.5) {
    cover = 1.0 - smoothstep(0.55, 1.0, d);
  }
  float a = clamp(vColor.a * cover, 0.0, 1.0);
  if (a <= 0.004) discard;
  fragColor = vec4(vColor.rgb * a, a * (1.0 - additive));
}
)";

}  // namespace

EffectsRenderer::EffectsRenderer(Engine& engine) : engine_(engine) {
  program_ = LinkGlProgram(kVertex, kFragment, error_);
  // A failed build is only logged here; the text kept in error_ makes Render return before it
  // draws.
  if (!error_.empty()) log::error("effects: the shaders do not build: " + error_);
  viewProjAt_ = glGetUniformLocation(program_, "uViewProj");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  // The vertex array must be bound first: it remembers the index buffer binding and, for each
  // attribute, the vertex buffer bound when its pointer is set.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  constexpr GLsizei stride = sizeof(EffectVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EffectVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EffectVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised, so the four packed bytes reach the shader as a vec4 of 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(EffectVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EffectVertex, kind)));
  glBindVertexArray(0);
}

EffectsRenderer::~EffectsRenderer() {
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

// Call with vao_ bound, because the index buffer binding made here belongs to the bound vertex
// array. Capacity at least doubles: 10 quads first give 256, and 300 then give 512. Indices are
// 32-bit, as 16-bit ones would run out after 16384 quads.
void EffectsRenderer::GrowIndices(int quads) {
  if (quads <= indexedQuads_) return;
  // The same two triangles per quad, whatever the quad holds: grown in steps, never shrunk.
  int capacity = std::max(quads, indexedQuads_ * 2);
  capacity = std::max(capacity, 256);
  std::vector<uint32_t> indices;
  indices.reserve(static_cast<size_t>(capacity) * 6);
  // Quad 1 gets 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from its first to its
  // third corner.
  for (uint32_t q = 0; q < static_cast<uint32_t>(capacity); ++q)
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  indexedQuads_ = capacity;
}

void EffectsRenderer::Render() {
  // Reset before the early returns, so a frame that draws nothing reports zero quads.
  quads_ = 0;
  if (!error_.empty()) return;
  int viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::optional<CameraView> view = CameraView::Of(engine_, viewport[2], viewport[3]);
  if (!view) return;
  batch_.Collect(engine_, *view);
  quads_ = batch_.quadCount();
  if (quads_ == 0) return;

  glBindVertexArray(vao_);
  GrowIndices(quads_);
  const auto& vertices = batch_.vertices();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Last frame's draws are done with the store once the frame is shown.
  size_t bytes = vertices.size() * sizeof(EffectVertex);
  // glBufferSubData cannot enlarge a store, so the room has to be there before the upload.
  vertexStore_.Reserve(GL_ARRAY_BUFFER, bytes);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjAt_, 1, GL_FALSE, view->viewProj.m.data());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // With depth writes off, overlapping quads blend with each other instead of the nearer one
  // cutting out those drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The shader has already multiplied colour by alpha. At colour 0.5 and alpha 0.4 a covering quad
  // gives 0.2 plus 0.6 of the background; an additive one sends alpha 0 and gives 0.2 plus all of
  // it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_INT, nullptr);
  DrawTally::Count(DrawPass::Effects);
  glDisable(GL_BLEND);
  // Depth writes must come back on, since glClear leaves the depth buffer untouched while the mask
  // is off.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace gb
