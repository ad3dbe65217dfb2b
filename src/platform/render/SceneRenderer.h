// Draws the 3D view of the loaded scenes with OpenGL (3.3 core, shaders in the subset that is
// also GLSL ES 3.00): a gradient sky, then every active MeshRenderer, lit by the first active
// Light with forward shading and distance fog. Needs a current GL context; only the window
// adds it to the engine.
#pragma once

#include <map>
#include <string>

#include "platform/engine/EngineSystem.h"

namespace gb {

class Engine;

class SceneRenderer : public EngineSystem {
 public:
  explicit SceneRenderer(Engine& engine);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// The framebuffer to draw into, in pixels.
  void setViewport(int width, int height) {
    width_ = width;
    height_ = height;
  }
  /// Empty when the shaders compiled; otherwise the compiler's complaint.
  const std::string& error() const { return error_; }
  /// Meshes drawn in the last frame (for the benchmark and the frame-rate overlay).
  int drawnLastFrame() const { return drawn_; }

  void Render() override;

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  const GpuMesh& MeshFor(const std::string& name, int cylinderSegments);

  Engine& engine_;
  int width_ = 1280, height_ = 720;
  unsigned litProgram_ = 0, vertexLitProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
  std::map<std::string, GpuMesh> meshes_;
  std::string error_;
  int drawn_ = 0;
};

}  // namespace gb
