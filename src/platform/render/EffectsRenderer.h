// Draws the frame's particles, trails and lens flares over the 3D view, before the UI, from
// the camera the scene renderer uses: one dynamic vertex buffer and one draw call, blended
// with premultiplied alpha so covering and glowing effects share it. It tests against the
// depth the 3D view left and writes none. Needs a current GL context; only the window adds it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/render/EffectBatch.h"
#include "platform/render/StreamBuffer.h"

namespace gb {

class Engine;

class EffectsRenderer : public EngineSystem {
 public:
  explicit EffectsRenderer(Engine& engine);
  ~EffectsRenderer() override;
  EffectsRenderer(const EffectsRenderer&) = delete;
  EffectsRenderer& operator=(const EffectsRenderer&) = delete;

  /// Empty when the shaders compiled; otherwise the compiler's complaint.
  const std::string& error() const { return error_; }
  /// Quads drawn in the last frame.
  int quadsLastFrame() const { return quads_; }

  /// Draws into the framebuffer and viewport that are bound (the 3D view's).
  void Render() override;

 private:
  void GrowIndices(int quads);

  Engine& engine_;
  EffectBatch batch_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
  int viewProjAt_ = -1;
  int indexedQuads_ = 0;
  StreamBuffer vertexStore_;
  std::string error_;
  int quads_ = 0;
};

}  // namespace gb
