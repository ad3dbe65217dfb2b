// Draws the 3D view of the loaded scenes with OpenGL (3.3 core, shaders in the subset that is
// also GLSL ES 3.00): first every camera that renders into a render texture, then the screen's
// camera. Each view is a gradient sky, the opaque MeshRenderers, then the see-through ones
// farthest first, lit by the sun (the first active directional Light, with a shadow map fitted
// round the camera's near area) and the point and spot lights nearest the camera, with distance
// fog. The quality preset picks shadow map size, filtering, MSAA and how many local lights.
// Needs a current GL context; only the window adds it to the engine.
//
// After Render the screen's framebuffer is bound with the 3D view's colour and depth in it (an
// MSAA view is resolved into it, a smaller one stretched over it, depth included), so a later
// 3D pass can draw over it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/render/Matrix4.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class Scene;
class SkyRenderer;
struct MeshData;
struct RenderPreset;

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
  /// Empty while every program drawn with so far built (each is linked when a draw first needs
  /// it); otherwise the compiler's complaint.
  const std::string& error() const { return error_; }
  /// Meshes drawn in the last frame, all views together (for the benchmark and the overlay).
  int drawnLastFrame() const { return drawn_; }
  /// Side of the sun's shadow map drawn last frame; 0 when there were no shadows.
  int shadowMapSizeLastFrame() const { return shadowSizeUsed_; }
  /// Samples per pixel of the last screen view; 0 without MSAA.
  int msaaSamplesLastFrame() const { return msaaUsed_; }
  /// Software rasterisers (Mesa's llvmpipe) shade every sample of an MSAA view, which costs
  /// about 60 ms a frame at 1280x720 there: on them the view is drawn without MSAA unless this
  /// is set (the rendered-frame tests set it to check the resolve).
  void allowSoftwareMsaa(bool allow) { allowSoftwareMsaa_ = allow; }
  /// Share of the screen's width and height the last screen view was drawn at (1 for all of it).
  float viewScaleLastFrame() const { return viewScaleUsed_; }
  /// Point and spot lights shaded in the last frame.
  int localLightsLastFrame() const { return localLightsUsed_; }

  /// The GL texture called `name` (see TextureLibrary): a camera's render texture once that
  /// camera has drawn, otherwise uploaded on first use. For the UI's RawImage.
  unsigned TextureId(const std::string& name);

  /// Lets go of what the scenes made for themselves and no longer show (a finished course's
  /// ground, merged props and ground map), here and in the GL.
  void OnSceneLoaded(Scene& scene) override;
  void Render() override;

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    float radius = 1;  ///< reach from the origin, in mesh units (unit meshes count as 1)
  };
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };
  /// One program, linked on first use, and the places of the uniforms set for every draw.
  struct Program {
    unsigned id = 0;      ///< 0 until linked
    bool failed = false;  ///< did not build (reported once, in error())
    int model = -1, normal = -1, color = -1, emission = -1, uv = -1, shine = -1;
    int viewSerial = -1;  ///< the view whose uniforms it holds
    int lightCount = -1;
    int lightSlots = 0;  ///< the most local lights it shades
    std::array<int, 8> lightPos{}, spotDir{}, lightTint{};
    unsigned lightMask = ~0u;  ///< which of the frame's local lights it holds now
  };
  struct Item {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    Color color, emission;  ///< the renderer's, or a model part's
    float shine;
    Matrix4 model;
    std::array<float, 9> normal;
    Vector3 position;
    float reach;
    unsigned texture;
    int program;      ///< index into programs_ (opaque items are drawn grouped by it)
    int gathered;     ///< its place in the order gathered
    unsigned lights;  ///< the frame's local lights that reach it, as a mask
    /// What it draws into the shadow map: its mesh, its whole model for a model's first part,
    /// nothing for the other parts; and that mesh's reach.
    const GpuMesh* caster;
    float casterReach;
  };
  struct LocalLight {
    std::array<float, 4> position, spot;  ///< xyz and 1/range²; direction and cos of half cone
    std::array<float, 3> color;
  };
  struct Frame;

  const GpuMesh& MeshFor(const std::string& name, int cylinderSegments);
  /// The grid a ground plane of this size (metres along x and z) is drawn with.
  const GpuMesh& GroundFor(Vector3 scale);
  /// The parts of model `name`, uploaded on first use, in the model's part order; for a model
  /// of several parts, then one mesh of them all, which the shadow map draws.
  const std::vector<GpuMesh>& ModelFor(const std::string& name);
  static GpuMesh UploadMesh(const MeshData& data);
  static void Release(GpuMesh& mesh);
  void AddItem(Frame& f, const MeshRenderer& r, const GpuMesh& mesh, Color color, Color emission,
               float shine, const GpuMesh* caster);
  unsigned Upload(const std::string& name);
  Target& TargetFor(const std::string& name, int width, int height, int samples);
  void DeleteTarget(Target& t);
  void Gather(Frame& frame);
  /// Links programs_[index] unless it is linked; false when it does not build.
  bool BuildProgram(int index);
  /// The sun's shadow map of that size, made if need be; false when it cannot be made.
  bool ShadowTargetFor(int size);
  /// Places the frame's shadow square round the near part of the screen camera's view.
  static void FitShadow(Frame& frame);
  /// Whether a sphere there reaches into the shadow square, seen along the sun's rays.
  static bool InShadowSquare(const Frame& frame, Vector3 position, float reach);
  void DrawShadowMap(Frame& frame);
  void DrawView(Frame& frame, const Camera& camera, int width, int height);
  /// A program of the given sources; a failure is logged and kept in error_.
  unsigned LinkOrReport(const char* vertex, const char* fragment, const char* what);
  /// Binds programs_[index] and sets the view's uniforms on it; false when it does not build.
  bool UseProgram(Frame& frame, int index);
  /// The frame's local lights that reach the item, as a mask; and their upload to a program.
  static unsigned LightsReaching(const Frame& frame, const Item& item);
  static void SetLights(Program& program, const Frame& frame, unsigned mask);

  Engine& engine_;
  std::unique_ptr<Frame> frame_;
  SceneRenderer* previous_ = nullptr;  ///< the renderer that answered TextureId before this one
  int width_ = 1280, height_ = 720;
  /// The per-vertex pair, then the lit variants (see LitProgram), each linked on first use.
  std::vector<Program> programs_;
  unsigned depthProgram_ = 0;         ///< 0 until first used
  std::unique_ptr<SkyRenderer> sky_;  ///< made with the first sky drawn
  unsigned samplers_[2] = {};         ///< fine (trilinear, anisotropic where offered) and cheap
  Target shadow_, offscreen_;         ///< the sun's shadow map; the screen view when MSAA or scaled
  /// By name, then cylinder segments: looked up every draw, so without building a key.
  std::map<std::string, std::map<int, GpuMesh>, std::less<>> meshes_;
  std::map<std::pair<int, int>, GpuMesh> grounds_;  ///< by cells across x and z
  std::map<std::string, std::vector<GpuMesh>> models_;
  std::map<std::string, unsigned> textures_;
  std::map<std::string, Target> renderTargets_;
  std::string error_;
  long frames_ = 0;  ///< frames rendered, for the cameras that redraw their texture less often
  int drawn_ = 0, shadowSizeUsed_ = 0, msaaUsed_ = 0, localLightsUsed_ = 0, viewSerial_ = 0;
  bool depthResolveFailed_ = false, softwareGl_ = false, allowSoftwareMsaa_ = false;
  float anisotropy_ = 1, viewScaleUsed_ = 1;
};

}  // namespace gb
