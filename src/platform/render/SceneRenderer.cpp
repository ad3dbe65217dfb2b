#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawTally.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderPreset.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/TextureMips.h"
#include "platform/render/UiTheme.h"
#include "platform/render/ViewFrustum.h"

namespace gb {
namespace {

// Every shader keeps to what GLSL 3.30 core and GLSL ES 3.00 share (GlProgram puts the version
// line in front).

// Per pixel: the sun's shadow, the local lights, the sun's highlight and the tone curve. What
// is the same across a face of the flat-shaded models (sky light, the sun's angle, the sky's
// reflection) or changes smoothly (fog) is worked out per vertex: on a software rasteriser each
// pixel's work is what costs.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform mat4 uShadowViewProj;
uniform vec3 uLightDir;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uSkyTop;
uniform float uFogEnd;
uniform float uShine;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vShadow;
out vec3 vSkyLight;
out vec3 vSkyShine;
out float vSun;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vShadow = uShadowViewProj * world;
  // Sky light from above, a darker bounce from the ground below.
  vSkyLight = uAmbient * mix(0.6, 1.15, n.y * 0.5 + 0.5);
  vSun = max(dot(n, -uLightDir), 0.0);
  vSkyShine = vec3(0.0);
  if (uShine > 0.0) {
    // Glossy paint and glass catch the sky, most at grazing angles.
    vec3 v = normalize(uEye - world.xyz);
    float grazing = 1.0 - max(dot(n, v), 0.0);
    vec3 sky = mix(uFogColor, uSkyTop, clamp(reflect(-v, n).y, 0.0, 1.0));
    vSkyShine = sky * ((0.03 + 0.3 * grazing * grazing * grazing) * uShine);
  }
  float f = clamp(length(uEye - world.xyz) / uFogEnd, 0.0, 1.0);
  vFog = f * f * f;
  gl_Position = uViewProj * world;
}
)";

// Built in variants (GlProgram's defines) so that each draw's program does only the work that
// shows on it: a software rasteriser runs both sides of every branch, so work left to a uniform
// is paid by every pixel. LOCAL_LIGHTS: the lights shaded (none, one, or a counted loop up to
// eight); SHADOW: the sun's shadow lookup (0 none, 1 one filtered tap, 4 taps); SPECULAR: the
// sun's highlight, for glossy surfaces.
const char* kLitFragment = R"(
precision mediump float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vShadow;
in vec3 vSkyLight;
in vec3 vSkyShine;
in float vSun;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uSpecular;
uniform float uShine;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec3 uLightTint[8];
uniform vec4 uSpotDir[8];
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

#if SHADOW > 0
// 1 where the sun reaches, 0 in full shadow. The map's own linear compare filters each tap over
// 2x2 texels; four taps half a texel apart soften the edge further. The shadow fades out
// towards the map's border, so it ends softly instead of at a line across the ground.
float SunVisibility() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
#if SHADOW == 1
  float v = texture(uShadowMap, p);
#else
  vec2 d = uShadowTexel * 0.75;
  float v = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z)));
#endif
  vec2 edge = abs(p.xy - 0.5);
  float reach = (1.0 - smoothstep(0.38, 0.49, max(edge.x, edge.y))) * step(p.z, 1.0);
  return mix(1.0, v, reach * uShadowStrength);
}
#endif

// A filmic shoulder: values up to 0.6 pass unchanged, brighter ones roll off towards 1 instead
// of clipping channel by channel, so a sunlit red roof stays red instead of turning pink.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - vec3(0.6), vec3(0.0)) * 2.5;
  return min(c, vec3(0.6)) + 0.4 * over / (vec3(1.0) + over);
}

void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  float sun = vSun;
#if SHADOW > 0
  sun *= SunVisibility();
#endif
  vec3 light = vSkyLight + uLightColor * sun;
#if LOCAL_LIGHTS > 0 || defined(SPECULAR)
  vec3 n = normalize(vNormal);
#endif
  // A loop of known length indexes the light arrays directly, which a software rasteriser
  // does far faster than by a count it only knows at run time; most draws need none or one.
#if LOCAL_LIGHTS > 0
  for (int i = 0; i < LOCAL_LIGHTS; ++i) {
#if LOCAL_LIGHTS > 1
    if (i >= uLightCount) break;
#endif
    vec3 toLight = uLightPos[i].xyz - vWorld;
    float d2 = max(dot(toLight, toLight), 1e-4);
    vec3 l = toLight * inversesqrt(d2);
    float fade = clamp(1.0 - d2 * uLightPos[i].w, 0.0, 1.0);
    float cone = smoothstep(uSpotDir[i].w, uSpotDir[i].w + 0.05, dot(-l, uSpotDir[i].xyz));
    light += uLightTint[i] * (max(dot(n, l), 0.0) * fade * fade * cone);
  }
#endif
  vec3 c = base.rgb * light + vSkyShine;
#ifdef SPECULAR
  // The sun's highlight: tighter on glossy surfaces (the 32nd power, the 64th when glossy).
  vec3 h = normalize(normalize(uEye - vWorld) - uLightDir);
  float s = max(dot(n, h), 0.0);
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  c += uLightColor * (uSpecular * (1.0 + uShine * 2.0) * mix(s, s * s, uShine) * sun);
#endif
  c = Shoulder(c) + uEmission;
  fragColor = vec4(mix(c, uFogColor, vFog), base.a);
}
)";

// The cheap variant for quality 0: light and fog worked out per vertex, so each pixel only
// takes its interpolated colour (times its texel). On a software rasteriser the per-pixel work
// is what costs; grounds are grids, so the fog still fades with distance.
const char* kVertexLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogEnd;
uniform float uShine;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyTop;
out vec3 vLit;
out vec3 vShine;
out float vFog;
out vec2 vUv;
// A filmic shoulder: values up to 0.6 pass unchanged, brighter ones roll off towards 1 instead
// of clipping channel by channel, so a sunlit red roof stays red instead of turning pink.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - vec3(0.6), vec3(0.0)) * 2.5;
  return min(c, vec3(0.6)) + 0.4 * over / (vec3(1.0) + over);
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float sun = max(dot(n, -uLightDir), 0.0);
  // Sky light from above, a darker bounce from the ground below.
  vLit = uColor.rgb * (uAmbient * mix(0.6, 1.15, n.y * 0.5 + 0.5) + uLightColor * sun);
  vShine = vec3(0.0);
  if (uShine > 0.0) {
    // Glossy paint and glass: the sun's highlight and the sky, most at grazing angles.
    vec3 v = normalize(uEye - world.xyz);
    vec3 h = normalize(v - uLightDir);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(reflect(-v, n).y, 0.0, 1.0));
    vShine = uLightColor * (pow(max(dot(n, h), 0.0), 24.0) * sun * 0.3 * uShine) +
             sky * ((0.03 + 0.3 * fresnel) * uShine);
  }
  // Worked out here, per vertex, where it costs nothing on a software rasteriser.
  vec3 toned = Shoulder(vLit + vShine);
  vShine = toned - min(vLit, toned);
  vLit = min(vLit, toned);
  float f = clamp(length(uEye - world.xyz) / uFogEnd, 0.0, 1.0);
  vFog = f * f * f;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProj * world;
}
)";

const char* kVertexLitFragment = R"(
precision mediump float;
in vec3 vLit;
in vec3 vShine;
in float vFog;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vec4(vLit, uColor.a);
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
  fragColor = vec4(mix(c.rgb + vShine + uEmission, uFogColor, vFog), c.a);
}
)";

// The sun's shadow map: depth only.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Planes this large (metres) are grounds; they are drawn as a grid of smaller quads, so the fog,
// worked out per vertex, still fades with distance across them.
constexpr float kGroundSize = 40;
// A ground's cells span at most this many metres a side (up to 32 cells along a side): the fog
// fades smoothly enough over that, and on a software rasteriser every triangle costs, most of all
// the thin far ones (a grid of 32 by 32 cells under the strip's 14 m wide road was 2,048 of them).
constexpr float kGroundCellLength = 25;
constexpr int kMostGroundCells = 32;
// The sun's shadow covers a square this many metres across round the camera's near area: the
// courses are small, and a tight square keeps the shadow sharp.
constexpr float kShadowReach = 34;
constexpr float kShadowBack = 80;  // metres towards the sun from the square that can cast onto it
constexpr int kMaxLocalLights = 8;
// programs_ holds the per-vertex pair (untextured, textured) first, then the lit variants:
// local lights (none, one, a counted loop) x shadow taps x sun highlight x textured.
constexpr int kLightVariants[] = {0, 1, kMaxLocalLights};
constexpr int kShadowTaps[] = {0, 1, 4};
constexpr int kLitPrograms = 3 * 3 * 2 * 2;

/// The place in programs_ of the lit variant with these parts; `lights` and `shadow` index
/// kLightVariants and kShadowTaps.
int LitProgram(int lights, int shadow, bool specular, bool textured) {
  return 2 + ((lights * 3 + shadow) * 2 + (specular ? 1 : 0)) * 2 + (textured ? 1 : 0);
}

std::array<float, 9> NormalMatrix(Quaternion rotation, Vector3 scale) {
  // Normals go through the inverse transpose: the rotation with the scale inverted.
  auto inv = [](float s) { return s != 0 ? 1 / s : 0.0f; };
  Matrix4 n = Matrix4::TRS({}, rotation, {inv(scale.x), inv(scale.y), inv(scale.z)});
  return {n.at(0, 0), n.at(1, 0), n.at(2, 0), n.at(0, 1), n.at(1, 1),
          n.at(2, 1), n.at(0, 2), n.at(1, 2), n.at(2, 2)};
}

/// The depth format of the framebuffer now bound for drawing, so an offscreen view's depth can be
/// copied into it (a depth copy needs the same format on both sides).
GLenum DepthFormatOfBound() {
  int fbo = 0, depthBits = 24, stencilBits = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  GLenum depth = fbo == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
  GLenum stencil = fbo == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, depth,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, stencil,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
  int type = GL_UNSIGNED_NORMALIZED;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, depth,
                                        GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
  while (glGetError() != GL_NO_ERROR) {
  }
  bool floating = type == GL_FLOAT;
  if (stencilBits > 0) return floating ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
  if (floating) return GL_DEPTH_COMPONENT32F;
  return depthBits == 32   ? GL_DEPTH_COMPONENT32
         : depthBits == 16 ? GL_DEPTH_COMPONENT16
                           : GL_DEPTH_COMPONENT24;
}

/// The rotation that turns +z onto `forward` with y as near `up` as it can be.
Quaternion LookAlong(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  Vector3 r = Vector3::Cross(up, f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // The quaternion of the matrix whose columns are r, u, f.
  float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
    q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
  }
  return q;
}

bool IsStencilFormat(GLenum f) { return f == GL_DEPTH24_STENCIL8 || f == GL_DEPTH32F_STENCIL8; }

}  // namespace

/// What one frame draws, gathered once and shared by all its views. One is kept for every
/// frame and cleared at the start of each, so its lists keep their size and a steady frame
/// allocates nothing.
struct SceneRenderer::Frame {
  struct FoundLight {
    const Light* light;
    float distance;
  };
  RenderPreset preset;
  float stepAlpha = 1;  ///< how far the frame is between the last physics step and the next
  const Camera* screenCamera = nullptr;
  std::vector<const Camera*> targetCameras;
  Vector3 sunDir{-0.3f, -1, 0.4f};
  Color sunColor{1, 1, 1, 1}, ambient{0.35f, 0.38f, 0.45f, 1};
  int shadowMode = 0;  ///< 0 none, 1 one tap, 2 softened by four
  float shadowStrength = 0;
  Matrix4 shadowViewProj;
  Quaternion sunRotation;  ///< the sun's view: +z along its rays
  Vector3 shadowCentre;    ///< the middle of the shadow square, in the sun's view
  std::vector<LocalLight> lights;
  std::vector<Item> opaque, transparent;
  // Per view:
  Matrix4 viewProj;
  Vector3 eye;
  Color fog, skyTop;
  float farPlane = 0;
  std::string target;  ///< the render texture being drawn, which no material may show meanwhile
  // Working lists of Gather and DrawView.
  std::vector<const MeshRenderer*> renderers;
  std::vector<FoundLight> locals;
  std::vector<const Item*> order;

  /// Back to a fresh frame's state, the lists emptied but not freed.
  void Restart() {
    Frame kept{};
    std::swap(kept.targetCameras, targetCameras);
    std::swap(kept.lights, lights);
    std::swap(kept.opaque, opaque);
    std::swap(kept.transparent, transparent);
    std::swap(kept.renderers, renderers);
    std::swap(kept.locals, locals);
    std::swap(kept.order, order);
    kept.target = std::move(target);  // empty: every frame clears it after the texture views
    *this = std::move(kept);
    targetCameras.clear();
    lights.clear();
    opaque.clear();
    transparent.clear();
    target.clear();
    renderers.clear();
    locals.clear();
    order.clear();
  }
};

SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine), frame_(std::make_unique<Frame>()) {
  // The per-vertex pair, then the lit variants (see LitProgram). Each is linked the first time a
  // draw needs it: a quality level uses only some of them, and on a software rasteriser every
  // linked program keeps megabytes of compiled code.
  programs_.resize(2 + kLitPrograms);
  glGenSamplers(2, samplers_);
  for (unsigned s : samplers_) {
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  glSamplerParameteri(samplers_[0], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // The cheap one takes the nearest mip level: half the texel reads on a software rasteriser.
  glSamplerParameteri(samplers_[1], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
    std::string renderer = name;
    softwareGl_ = renderer.find("llvmpipe") != std::string::npos ||
                  renderer.find("softpipe") != std::string::npos;
  }
  // Grounds seen at a low angle stay sharp into the distance. A software rasteriser takes
  // several texel reads per pixel for it, which halved the frame rate of the lit presets, so
  // there the trilinear filter alone keeps the distance from shimmering.
  if (!softwareGl_ && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
    float most = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    anisotropy_ = std::min(most, 4.0f);
    glSamplerParameterf(samplers_[0], GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
  }
  previous_ = engine_.services().Find<SceneRenderer>();
  engine_.services().Provide<SceneRenderer>(this);
}

SceneRenderer::~SceneRenderer() {
  if (engine_.services().Find<SceneRenderer>() == this)
    engine_.services().Provide<SceneRenderer>(previous_);
  for (auto& [name, bySegments] : meshes_)
    for (auto& [segments, mesh] : bySegments) Release(mesh);
  for (auto& [cells, mesh] : grounds_) Release(mesh);
  for (auto& [name, parts] : models_)
    for (GpuMesh& mesh : parts) Release(mesh);
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
  for (auto& [name, target] : renderTargets_) DeleteTarget(target);
  DeleteTarget(shadow_);
  DeleteTarget(offscreen_);
  glDeleteSamplers(2, samplers_);
  for (const Program& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (depthProgram_) glDeleteProgram(depthProgram_);
}

void SceneRenderer::OnSceneLoaded(Scene&) {
  std::set<std::string, std::less<>> meshes, textures;
  for (Scene* scene : {&engine_.activeScene(), &engine_.survivors()})
    for (auto& object : scene->objects())
      if (const auto* r = object->GetComponent<MeshRenderer>()) {
        meshes.insert(r->mesh);
        textures.insert(r->texture);
      }
  for (const std::string& name : MeshCatalogue::KeepOnly(meshes)) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) continue;
    for (auto& [segments, mesh] : it->second) Release(mesh);
    meshes_.erase(it);
  }
  for (const std::string& name : TextureLibrary::Of(engine_).KeepProvided(textures)) {
    auto it = textures_.find(name);
    if (it == textures_.end()) continue;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
  }
}

void SceneRenderer::Release(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteBuffers(1, &mesh.ebo);
  mesh = {};
}

bool SceneRenderer::BuildProgram(int index) {
  Program& p = programs_[static_cast<size_t>(index)];
  if (p.id || p.failed) return !p.failed;
  bool lit = index >= 2;
  int variant = lit ? index - 2 : index;
  std::string defines = variant % 2 ? "#define TEXTURED\n" : "";
  if (lit) {
    if (variant / 2 % 2) defines += "#define SPECULAR\n";
    int shadow = kShadowTaps[variant / 4 % 3];
    p.lightSlots = kLightVariants[variant / 12];
    defines.append("#define SHADOW ").append(std::to_string(shadow)) += '\n';
    defines.append("#define LOCAL_LIGHTS ").append(std::to_string(p.lightSlots)) += '\n';
  }
  std::string error;
  p.id = lit ? LinkGlProgram(kLitVertex, kLitFragment, error, defines.c_str())
             : LinkGlProgram(kVertexLitVertex, kVertexLitFragment, error, defines.c_str());
  if (!error.empty()) {
    p.failed = true;  // reported once, not linked again every frame
    error_ += error;
    log::error("renderer: the shaders do not build: " + error);
    return false;
  }
  p.model = UniformAt(p.id, "uModel");
  p.lightCount = UniformAt(p.id, "uLightCount");
  for (int i = 0; i < p.lightSlots; ++i) {
    std::string k = "[" + std::to_string(i) + "]";
    auto n = static_cast<size_t>(i);
    p.lightPos[n] = UniformAt(p.id, ("uLightPos" + k).c_str());
    p.spotDir[n] = UniformAt(p.id, ("uSpotDir" + k).c_str());
    p.lightTint[n] = UniformAt(p.id, ("uLightTint" + k).c_str());
  }
  p.normal = UniformAt(p.id, "uNormalMatrix");
  p.color = UniformAt(p.id, "uColor");
  p.emission = UniformAt(p.id, "uEmission");
  p.uv = UniformAt(p.id, "uUvTransform");
  p.shine = UniformAt(p.id, "uShine");
  glUseProgram(p.id);
  glUniform1i(UniformAt(p.id, "uTexture"), 0);
  glUniform1i(UniformAt(p.id, "uShadowMap"), 1);
  glUseProgram(0);
  return true;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const std::string& name,
                                                     int cylinderSegments) {
  if (auto named = meshes_.find(name); named != meshes_.end())
    if (auto it = named->second.find(cylinderSegments); it != named->second.end())
      return it->second;
  // An unknown name was reported by the MeshRenderer when it started; it shows as a box.
  GpuMesh mesh = UploadMesh(MeshData::Named(name, cylinderSegments));
  // Built-in meshes are unit shapes; a made one (a course's ground) keeps its own reach, which
  // the views need to tell whether it can show.
  if (!MeshCatalogue::Find(name)) mesh.radius = 1;
  return meshes_[name][cylinderSegments] = mesh;
}

const SceneRenderer::GpuMesh& SceneRenderer::GroundFor(Vector3 scale) {
  auto cells = [](float metres) {
    return std::clamp(static_cast<int>(std::ceil(std::abs(metres) / kGroundCellLength)), 1,
                      kMostGroundCells);
  };
  std::pair<int, int> key{cells(scale.x), cells(scale.z)};
  if (auto it = grounds_.find(key); it != grounds_.end()) return it->second;
  GpuMesh mesh = UploadMesh(MeshData::Heightfield({}, key.first + 1, key.second + 1));
  mesh.radius = 1;  // a unit plane's, as the plane it stands for
  return grounds_[key] = mesh;
}

const std::vector<SceneRenderer::GpuMesh>& SceneRenderer::ModelFor(const std::string& name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second;
  std::vector<GpuMesh> parts;
  const ModelData& model = ModelLibrary::Of(engine_).Get(name);
  for (const ModelPart& part : model.parts) parts.push_back(UploadMesh(part.mesh));
  // The shadow map sees only the shape: a model of several parts casts as one mesh of all.
  if (model.parts.size() > 1) {
    MeshData whole;
    for (const ModelPart& part : model.parts) {
      auto base = static_cast<uint32_t>(whole.vertices.size());
      whole.vertices.insert(whole.vertices.end(), part.mesh.vertices.begin(),
                            part.mesh.vertices.end());
      for (uint32_t k : part.mesh.indices) whole.indices.push_back(base + k);
    }
    parts.push_back(UploadMesh(whole));
  }
  return models_[name] = std::move(parts);
}

SceneRenderer::GpuMesh SceneRenderer::UploadMesh(const MeshData& data) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ebo);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, u)));
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(data.indices.size());
  mesh.radius = 0;
  for (const MeshData::Vertex& v : data.vertices)
    mesh.radius = std::max(mesh.radius, v.position.magnitude());
  return mesh;
}

unsigned SceneRenderer::Upload(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const TextureData& data = TextureLibrary::Of(engine_).Get(name);
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows go up as they are stored: texture v = 0 is the picture's first (top) row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  TextureData white = data.empty() ? TextureData(1, 1) : TextureData();
  const TextureData& pixels = data.empty() ? white : data;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.rgba.data());
  // Every level down to 1 x 1, made here rather than by glGenerateMipmap (see TextureMips.h).
  TextureData level = pixels;
  for (int n = 1; level.width > 1 || level.height > 1; ++n) {
    level = HalfLevel(level);
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.rgba.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return textures_[name] = id;
}

unsigned SceneRenderer::TextureId(const std::string& name) {
  if (name.empty()) return 0;
  if (auto it = renderTargets_.find(name); it != renderTargets_.end()) return it->second.color;
  if (TextureLibrary::Of(engine_).IsRenderTexture(name)) return Upload("white");
  return Upload(name);
}

void SceneRenderer::DeleteTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.samples > 0 && t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.samples == 0 && t.color) glDeleteTextures(1, &t.color);
  if (t.depth) {
    if (&t == &shadow_)
      glDeleteTextures(1, &t.depth);
    else
      glDeleteRenderbuffers(1, &t.depth);
  }
  t = {};
}

SceneRenderer::Target& SceneRenderer::TargetFor(const std::string& name, int width, int height,
                                                int samples) {
  Target& t = name.empty() ? offscreen_ : renderTargets_[name];
  if (t.fbo && t.width == width && t.height == height && t.samples == samples) return t;
  GLenum depthFormat = name.empty() ? DepthFormatOfBound() : GL_DEPTH_COMPONENT24;
  DeleteTarget(t);
  t.width = width;
  t.height = height;
  t.samples = samples;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (samples > 0) {
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  } else {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // One level only: rebuilding the smaller levels after every redraw cost a software
    // rasteriser as much as a dozen draws, and the UI shows these pictures at their size or
    // larger. With its top level capped at 0 the texture is still complete under the
    // samplers' mipmap filters, so a material may show it too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  }
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, width, height);
  glFramebufferRenderbuffer(
      GL_FRAMEBUFFER,
      IsStencilFormat(depthFormat) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
      GL_RENDERBUFFER, t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::error("renderer: the " +
               (name.empty() ? "offscreen view" : "render texture '" + name + "'") + " of " +
               std::to_string(width) + "x" + std::to_string(height) +
               " cannot be made; drawing without it");
    DeleteTarget(t);
  }
  return t;
}

void SceneRenderer::Gather(Frame& f) {
  f.preset = RenderPreset::ForLevel(engine_.quality().level());
  if (softwareGl_) f.preset.shadowMapSize = f.preset.softwareShadowMapSize;
  const Time& clock = engine_.time();
  f.stepAlpha = static_cast<float>((clock.time() - clock.fixedTime()) / clock.fixedDeltaTime());
  const Light* sun = nullptr;
  std::vector<Frame::FoundLight>& locals = f.locals;
  std::vector<const MeshRenderer*>& renderers = f.renderers;
  for (Scene* scene : {&engine_.activeScene(), &engine_.survivors()})
    for (auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      if (auto* r = object->GetComponent<MeshRenderer>(); r && r->enabled()) renderers.push_back(r);
      if (auto* c = object->GetComponent<Camera>(); c && c->enabled()) {
        if (!c->targetTexture.empty())
          f.targetCameras.push_back(c);
        else if (!f.screenCamera)
          f.screenCamera = c;
      }
      if (auto* l = object->GetComponent<Light>(); l && l->enabled()) {
        if (l->type == LightType::Directional) {
          if (!sun) sun = l;
        } else if (l->intensity > 0 && l->range > 0) {
          locals.push_back({l, 0});
        }
      }
    }
  if (sun) {
    f.sunDir = sun->transform().forward();
    f.sunColor = {sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                  sun->color.b * sun->intensity, 1};
    f.ambient = sun->ambientColor;
  } else {
    f.sunDir = f.sunDir.normalized();
  }
  Vector3 eye = f.screenCamera ? f.screenCamera->transform().position() : Vector3{};
  f.shadowMode = 0;
  if (sun && f.screenCamera && f.preset.shadowMapSize > 0 && sun->shadows != LightShadows::None) {
    // A software rasteriser takes the one filtered tap: four cost as much again per pixel.
    bool soft = sun->shadows == LightShadows::Soft && f.preset.softShadows && !softwareGl_;
    f.shadowMode = ShadowTargetFor(f.preset.shadowMapSize) ? (soft ? 2 : 1) : 0;
    f.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    if (f.shadowMode) FitShadow(f);
  }

  // The local lights nearest the camera; beyond the preset's count they are left out.
  int budget = std::min(f.preset.localLights, kMaxLocalLights);
  for (Frame::FoundLight& l : locals)
    l.distance = Vector3::Distance(l.light->transform().position(), eye) - l.light->range;
  std::sort(locals.begin(), locals.end(),
            [](const Frame::FoundLight& a, const Frame::FoundLight& b) {
              return a.distance < b.distance;
            });
  for (const Frame::FoundLight& found : locals) {
    if (static_cast<int>(f.lights.size()) >= budget) break;
    const Light& l = *found.light;
    Vector3 p = l.transform().position(), d = l.transform().forward();
    float cosHalf = l.type == LightType::Spot
                        ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f *
                                   std::numbers::pi_v<float> / 180)
                        : -2.0f;  // below any cosine: a point light lights every way
    f.lights.push_back(
        {{p.x, p.y, p.z, 1 / (l.range * l.range)},
         {d.x, d.y, d.z, cosHalf},
         {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity}});
  }

  for (const MeshRenderer* r : renderers) {
    if (r->model.empty()) {
      Vector3 scale = r->transform().lossyScale();
      bool ground =
          r->mesh == "plane" && std::max(std::abs(scale.x), std::abs(scale.z)) > kGroundSize;
      const GpuMesh& mesh = ground ? GroundFor(scale) : MeshFor(r->mesh, f.preset.cylinderSegments);
      AddItem(f, *r, mesh, r->color, r->emission, r->shine, &mesh);
      continue;
    }
    const ModelData& model = ModelLibrary::Of(engine_).Get(r->model);
    const std::vector<GpuMesh>& meshes = ModelFor(r->model);
    for (size_t i = 0; i < model.parts.size() && i < meshes.size(); ++i) {
      const ModelPart& part = model.parts[i];
      Color color = part.color, emission = part.emission;
      // The paint takes the object's colour, and its glow where it has one (a start lamp).
      if (part.material == "paint") {
        color = r->color;
        if (r->emission.r > 0 || r->emission.g > 0 || r->emission.b > 0) emission = r->emission;
      }
      // Tail lights glow dimly while driving and fully while braking.
      if (part.material == "taillight" && !r->braking)
        emission = {emission.r * 0.3f, emission.g * 0.3f, emission.b * 0.3f, 1};
      // The first part casts the whole model's shadow (see ModelFor), the others none.
      const GpuMesh* caster = i > 0                    ? nullptr
                              : model.parts.size() > 1 ? &meshes.back()
                                                       : &meshes[0];
      AddItem(f, *r, meshes[i], color, emission, part.shine, caster);
    }
  }
  // Opaque order is free: grouped by program and texture, so state changes are few; within a
  // group in the order gathered (a plain sort on that too, without stable_sort's buffer).
  std::sort(f.opaque.begin(), f.opaque.end(), [](const Item& a, const Item& b) {
    if (a.program != b.program) return a.program < b.program;
    return a.texture != b.texture ? a.texture < b.texture : a.gathered < b.gathered;
  });
}

void SceneRenderer::AddItem(Frame& f, const MeshRenderer& r, const GpuMesh& mesh, Color color,
                            Color emission, float shine, const GpuMesh* caster) {
  Transform& t = r.transform();
  Vector3 position = t.position(), scale = t.lossyScale();
  Quaternion rotation = t.rotation();
  // What rides on a moving body is drawn where the body is between physics steps, as the
  // cameras see it, so it does not judder against them at frame rates off the step rate.
  for (const Transform* up = &t; up; up = up->parent())
    if (const auto* body = up->gameObject().GetComponent<Rigidbody>()) {
      Vector3 at;
      Quaternion turned;
      if (body->enabled() && body->InterpolatedPose(f.stepAlpha, at, turned)) {
        Quaternion change = turned * up->rotation().inverse();
        position = at + change * (position - up->position());
        rotation = change * rotation;
      }
      break;
    }
  float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  Item item{&r,
            &mesh,
            color,
            emission,
            shine,
            Matrix4::TRS(position, rotation, scale),
            NormalMatrix(rotation, scale),
            position,
            largest * mesh.radius,
            r.texture.empty() ? 0u : TextureId(r.texture),
            r.texture.empty() ? 0 : 1,
            static_cast<int>(f.opaque.size() + f.transparent.size()),
            0,
            caster,
            caster ? largest * caster->radius : 0};
  // Each pixel pays for all its program does, so each draw's program does only what shows on
  // it: the lights that reach it (most of a course is out of reach of the bay's lamp), the
  // shadow lookup where the sun's shadow square covers it, the highlight where it is glossy.
  if (f.preset.perPixelLight) {
    item.lights = LightsReaching(f, item);
    int count = std::popcount(item.lights);
    int shadow =
        r.receiveShadows && f.shadowMode > 0 && InShadowSquare(f, item.position, item.reach)
            ? f.shadowMode
            : 0;
    bool specular = f.preset.specular > 0 && shine > 0;
    item.program = LitProgram(count == 0   ? 0
                              : count == 1 ? 1
                                           : 2,
                              shadow, specular, !r.texture.empty());
    BuildProgram(item.program);
  }
  (r.transparent() ? f.transparent : f.opaque).push_back(item);
}

void SceneRenderer::FitShadow(Frame& f) {
  // A square round the ground ahead of the camera, seen from the sun; its centre moves in
  // whole texels, so the shadow edges hold still while the camera moves.
  int size = f.preset.shadowMapSize;
  const Transform& eye = f.screenCamera->transform();
  Vector3 centre = eye.position() + eye.forward() * (kShadowReach * 0.35f);
  f.sunRotation =
      LookAlong(f.sunDir, std::abs(f.sunDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  float half = kShadowReach * 0.5f, texel = kShadowReach / static_cast<float>(size);
  Vector3 local = f.sunRotation.inverse() * centre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  f.shadowCentre = local;
  centre = f.sunRotation * local;
  f.shadowViewProj = Matrix4::Orthographic(-half, half, -half, half, 0.1f, kShadowBack + half * 2) *
                     Matrix4::View(centre - f.sunDir * kShadowBack, f.sunRotation);
}

bool SceneRenderer::InShadowSquare(const Frame& f, Vector3 position, float reach) {
  // Across the sun's rays only: along them everything up to the far side can cast or receive.
  Vector3 local = f.sunRotation.inverse() * position;
  float half = kShadowReach * 0.5f + reach;
  return std::abs(local.x - f.shadowCentre.x) < half && std::abs(local.y - f.shadowCentre.y) < half;
}

bool SceneRenderer::ShadowTargetFor(int size) {
  if (!shadow_.fbo || shadow_.width != size) {
    int bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    DeleteTarget(shadow_);
    shadow_.width = shadow_.height = size;
    glGenTextures(1, &shadow_.depth);
    glBindTexture(GL_TEXTURE_2D, shadow_.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadow_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depth, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::error("renderer: the shadow map cannot be made; drawing without shadows");
      DeleteTarget(shadow_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(bound));
  }
  return shadow_.fbo != 0;
}

void SceneRenderer::DrawShadowMap(Frame& f) {
  int size = f.preset.shadowMapSize;
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Slope-scaled bias keeps lit faces from shadowing themselves. Only the faces turned away
  // from the sun are drawn: a closed model's shadow is the same, for half the rasterising.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  // Linked with the first shadow map: the cheapest level draws none.
  if (!depthProgram_) depthProgram_ = LinkOrReport(kDepthVertex, kDepthFragment, "shadow map");
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(UniformAt(depthProgram_, "uViewProj"), 1, GL_FALSE, f.shadowViewProj.m.data());
  int modelAt = UniformAt(depthProgram_, "uModel");
  for (const Item& item : f.opaque) {
    // Planes are grounds and markings: flat on the ground, they shadow nothing.
    if (!item.caster || !item.renderer->castShadows || item.renderer->mesh == "plane") continue;
    if (!InShadowSquare(f, item.position, item.casterReach)) continue;
    glUniformMatrix4fv(modelAt, 1, GL_FALSE, item.model.m.data());
    glBindVertexArray(item.caster->vao);
    glDrawElements(GL_TRIANGLES, item.caster->indexCount, GL_UNSIGNED_INT, nullptr);
    DrawTally::Count(DrawPass::ShadowMap);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  shadowSizeUsed_ = size;
}

unsigned SceneRenderer::LinkOrReport(const char* vertex, const char* fragment, const char* what) {
  std::string error;
  unsigned id = LinkGlProgram(vertex, fragment, error);
  if (!error.empty()) {
    error_ += error;
    log::error(std::string("renderer: the ") + what + " shaders do not build: " + error);
  }
  return id;
}

bool SceneRenderer::UseProgram(Frame& f, int index) {
  if (!BuildProgram(index)) return false;
  Program& p = programs_[static_cast<size_t>(index)];
  glUseProgram(p.id);
  if (p.viewSerial == viewSerial_) return true;
  // The uniforms every draw of this view shares, set the first time the view uses the program.
  p.viewSerial = viewSerial_;
  unsigned id = p.id;
  glUniformMatrix4fv(UniformAt(id, "uViewProj"), 1, GL_FALSE, f.viewProj.m.data());
  SetUniform(id, "uLightDir", f.sunDir);
  SetUniform(id, "uLightColor", f.sunColor);
  SetUniform(id, "uAmbient", f.ambient);
  SetUniform(id, "uEye", f.eye);
  SetUniform(id, "uFogColor", f.fog);
  SetUniform(id, "uSkyHorizon", f.fog);
  SetUniform(id, "uSkyTop", f.skyTop);
  glUniform1f(UniformAt(id, "uFogEnd"), f.farPlane);
  glUniform1f(UniformAt(id, "uSpecular"), f.preset.specular);
  glUniformMatrix4fv(UniformAt(id, "uShadowViewProj"), 1, GL_FALSE, f.shadowViewProj.m.data());
  glUniform1f(UniformAt(id, "uShadowStrength"), f.shadowStrength);
  float texel = shadow_.width > 0 ? 1.0f / static_cast<float>(shadow_.width) : 0;
  glUniform2f(UniformAt(id, "uShadowTexel"), texel, texel);
  p.lightMask = ~0u;  // the first draw sets the lights it needs
  return true;
}

unsigned SceneRenderer::LightsReaching(const Frame& f, const Item& item) {
  unsigned mask = 0;
  for (size_t i = 0; i < f.lights.size(); ++i) {
    const LocalLight& l = f.lights[i];
    float range = 1 / std::sqrt(l.position[3]);
    Vector3 at{l.position[0], l.position[1], l.position[2]};
    if (Vector3::Distance(at, item.position) < range + item.reach) mask |= 1u << i;
  }
  return mask;
}

void SceneRenderer::SetLights(Program& p, const Frame& f, unsigned mask) {
  p.lightMask = mask;
  int count = 0;
  for (size_t i = 0; i < f.lights.size(); ++i) {
    if (!(mask & (1u << i))) continue;
    const LocalLight& l = f.lights[i];
    auto k = static_cast<size_t>(count++);
    glUniform4fv(p.lightPos[k], 1, l.position.data());
    glUniform4fv(p.spotDir[k], 1, l.spot.data());
    glUniform3fv(p.lightTint[k], 1, l.color.data());
  }
  glUniform1i(p.lightCount, count);
}

void SceneRenderer::DrawView(Frame& f, const Camera& camera, int width, int height) {
  ++viewSerial_;
  glViewport(0, 0, width, height);
  // Indoors (no hills) the cheapest preset keeps the flat background colour.
  bool sky = f.preset.gradientSky && (camera.horizonHills || f.preset.perPixelLight);
  Color clear = sky && camera.horizonHills ? SkyRenderer::BelowHills(camera.backgroundColor)
                                           : camera.backgroundColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the engine is left-handed; the view's z flip mirrors the winding
  const Transform& eye = camera.transform();
  f.eye = eye.position();
  f.fog = camera.backgroundColor;
  f.skyTop = camera.skyTopColor;
  f.farPlane = std::min(camera.farClipPlane, f.preset.drawDistance);
  f.viewProj = Matrix4::Perspective(camera.fieldOfView,
                                    static_cast<float>(width) / static_cast<float>(height),
                                    camera.nearClipPlane, f.farPlane) *
               Matrix4::View(f.eye, eye.rotation());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, f.shadowMode ? shadow_.depth : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, samplers_[f.preset.perPixelLight ? 0 : 1]);

  int program = -1;
  bool usable = false;
  unsigned texture = ~0u;
  ViewFrustum frustum(f.viewProj);
  auto draw = [&](const Item& item) {
    if (Vector3::Distance(item.position, f.eye) - item.reach > f.farPlane) return;
    if (frustum.Outside(item.position, item.reach)) return;
    if (!f.target.empty() && item.renderer->texture == f.target) return;  // no feedback loop
    if (item.program != program) {
      program = item.program;
      usable = UseProgram(f, program);
    }
    if (!usable) return;
    if (item.texture != texture) {
      texture = item.texture;
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    Program& p = programs_[static_cast<size_t>(program)];
    const MeshRenderer& r = *item.renderer;
    if (p.lightSlots > 0 && item.lights != p.lightMask) SetLights(p, f, item.lights);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, item.normal.data());
    glUniform4f(p.color, item.color.r, item.color.g, item.color.b, r.color.a);
    glUniform3f(p.emission, item.emission.r, item.emission.g, item.emission.b);
    glUniform1f(p.shine, item.shine);
    glUniform4f(p.uv, r.textureScale.x, r.textureScale.y, r.textureOffset.x, r.textureOffset.y);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    DrawTally::Count(f.target.empty() ? DrawPass::View : DrawPass::TextureViews);
    ++drawn_;
  };
  for (const Item& item : f.opaque) draw(item);
  if (sky) {
    // After the opaque pass, on the far plane: only the pixels nothing covers are shaded, which
    // on a software rasteriser is most of the saving of a sky under a ground.
    // Made with the first sky: the cheapest level keeps a flat colour indoors.
    if (!sky_) {
      sky_ = std::make_unique<SkyRenderer>();
      if (!sky_->error().empty()) {
        error_ += sky_->error();
        log::error("renderer: the sky shaders do not build: " + sky_->error());
      }
    }
    SkyRenderer::View sky;
    sky.viewProj = f.viewProj;
    const Transform& view = camera.transform();
    float tanY = std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180);
    float tanX = tanY * static_cast<float>(width) / static_cast<float>(height);
    sky.rayRight = view.right() * tanX;
    sky.rayUp = view.up() * tanY;
    sky.rayForward = view.forward();
    sky.horizon = camera.backgroundColor;
    sky.top = camera.skyTopColor;
    sky.toSun = f.sunDir * -1.0f;
    sky.sunColor = f.sunColor;
    sky.outdoors = camera.horizonHills;
    // The clouds drift on the unscaled clock, so a paused level's sky still moves.
    auto drift = static_cast<float>(std::fmod(engine_.time().unscaledTime(), 3600.0));
    sky.cloudDrift = {drift * 0.011f, drift * 0.004f};
    sky_->Draw(sky);
    program = -1;
    texture = ~0u;
    glEnable(GL_CULL_FACE);
  }

  if (!f.transparent.empty()) {
    // See-through surfaces over what is behind them, farthest first; they leave the depth as
    // the opaque pass wrote it, so they never hide each other by draw order.
    std::vector<const Item*>& order = f.order;
    order.clear();
    for (const Item& item : f.transparent) order.push_back(&item);
    std::sort(order.begin(), order.end(), [&](const Item* a, const Item* b) {
      return Vector3::Distance(a->position, f.eye) > Vector3::Distance(b->position, f.eye);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item* item : order) draw(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::Render() {
  drawn_ = shadowSizeUsed_ = msaaUsed_ = localLightsUsed_ = 0;
  viewScaleUsed_ = 1;
  int screenFbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFbo);
  auto screen = static_cast<unsigned>(screenFbo);
  Frame& f = *frame_;
  f.Restart();
  if (error_.empty()) Gather(f);
  if (!f.screenCamera || !error_.empty() || width_ <= 0 || height_ <= 0) {
    glViewport(0, 0, width_, height_);
    Color clear = f.screenCamera ? f.screenCamera->backgroundColor : theme::kBackground;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  localLightsUsed_ = static_cast<int>(f.lights.size());
  if (f.shadowMode) DrawShadowMap(f);

  ++frames_;
  for (const Camera* camera : f.targetCameras) {
    bool drawn = renderTargets_.count(camera->targetTexture) > 0;
    if (drawn && camera->renderInterval > 1 && frames_ % camera->renderInterval != 0) continue;
    Target& t = TargetFor(camera->targetTexture, camera->targetWidth, camera->targetHeight, 0);
    if (!t.fbo) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    f.target = camera->targetTexture;
    DrawView(f, *camera, t.width, t.height);
  }
  f.target.clear();

  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  int samples = softwareGl_ && !allowSoftwareMsaa_ ? 0 : f.preset.msaaSamples;
  // A software rasteriser pays for every shaded pixel: the lit presets draw the view smaller
  // there and stretch it to the screen (an MSAA view is resolved at full size instead).
  float scale = softwareGl_ && samples == 0 ? std::clamp(f.preset.softwareScale, 0.25f, 1.0f) : 1;
  int viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
  int viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
  bool scaled = viewWidth != width_ || viewHeight != height_;
  Target* view = samples > 0 || scaled ? &TargetFor("", viewWidth, viewHeight, samples) : nullptr;
  if (view && view->fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, view->fbo);
    DrawView(f, *f.screenCamera, viewWidth, viewHeight);
    // The resolve: colour averaged (or stretched), depth passed on for any 3D pass drawn after
    // this one. A stretched depth can only be copied texel by texel.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, view->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    glBlitFramebuffer(0, 0, viewWidth, viewHeight, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!depthResolveFailed_) {
      glBlitFramebuffer(0, 0, viewWidth, viewHeight, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT,
                        GL_NEAREST);
      if (glGetError() != GL_NO_ERROR) {
        depthResolveFailed_ = true;
        log::warning(
            "renderer: the offscreen view's depth cannot be copied to the screen; passes after "
            "the 3D view draw without it");
      }
    }
    msaaUsed_ = samples;
    viewScaleUsed_ = scaled ? scale : 1;
  } else {
    DrawView(f, *f.screenCamera, width_, height_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, width_, height_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace gb
