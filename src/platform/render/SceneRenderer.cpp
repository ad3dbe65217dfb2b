#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPreset.h"
#include "platform/render/UiTheme.h"

namespace gb {
namespace {

// Both shaders keep to what GLSL 3.30 core and GLSL ES 3.00 share; only the first line differs.
const char* kHeader = "#version 330 core\n";

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogEnd;
uniform float uSpecular;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 c = uColor.rgb * (uAmbient + uLightColor * diffuse);
  if (uSpecular > 0.0) {
    vec3 v = normalize(uEye - vWorld);
    vec3 h = normalize(v - uLightDir);
    c += uLightColor * uSpecular * pow(max(dot(n, h), 0.0), 32.0);
  }
  float f = clamp(length(uEye - vWorld) / uFogEnd, 0.0, 1.0);
  fragColor = vec4(mix(c, uFogColor, f * f * f), uColor.a);
}
)";

// The cheap variant for quality 0: light and fog worked out per vertex, so each pixel only
// takes its interpolated colour. On a software rasteriser the per-pixel work is what costs;
// grounds are grids, so the fog still fades with distance.
const char* kVertexLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogEnd;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 c = uColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0));
  float f = clamp(length(uEye - world.xyz) / uFogEnd, 0.0, 1.0);
  vColor = vec4(mix(c, uFogColor, f * f * f), uColor.a);
  gl_Position = uViewProj * world;
}
)";

const char* kVertexLitFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One triangle that covers the screen; the sky shades from the horizon colour to the top.
const char* kSkyVertex = R"(
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.999, 1.0);
}
)";

const char* kSkyFragment = R"(
precision mediump float;
in float vHeight;
uniform vec3 uHorizon;
uniform vec3 uTop;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uHorizon, uTop, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

unsigned Compile(GLenum kind, const char* body, std::string& error) {
  unsigned shader = glCreateShader(kind);
  const char* sources[] = {kHeader, body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error += std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  }
  return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error),
           fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error += std::string("link: ") + log;
  }
  return program;
}

// Planes this large (metres) are grounds; they are drawn as a grid of smaller quads.
constexpr float kGroundSize = 40;
constexpr int kGroundCells = 32;
const std::string kGroundGrid = "plane/grid";

template <class T>
T* FirstActive(Engine& engine) {
  T* found = engine.FindObjectOfType<T>();
  return found && found->enabled() ? found : nullptr;
}

void Uniform(unsigned program, const char* name, Color c) {
  glUniform3f(glGetUniformLocation(program, name), c.r, c.g, c.b);
}

}  // namespace

SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {
  litProgram_ = Link(kLitVertex, kLitFragment, error_);
  vertexLitProgram_ = Link(kVertexLitVertex, kVertexLitFragment, error_);
  skyProgram_ = Link(kSkyVertex, kSkyFragment, error_);
  glGenVertexArrays(1, &skyVao_);
  if (!error_.empty()) log::error("renderer: the shaders do not build: " + error_);
}

SceneRenderer::~SceneRenderer() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteProgram(litProgram_);
  glDeleteProgram(vertexLitProgram_);
  glDeleteProgram(skyProgram_);
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const std::string& name,
                                                     int cylinderSegments) {
  std::string key = name + "/" + std::to_string(cylinderSegments);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  if (name != kGroundGrid && !MeshData::IsKnownName(name))
    log::error("renderer: no mesh named '" + name + "'; drawing a box instead");
  MeshData data =
      name == kGroundGrid ? MeshData::Grid(kGroundCells) : MeshData::Named(name, cylinderSegments);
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
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(data.indices.size());
  return meshes_[key] = mesh;
}

void SceneRenderer::Render() {
  drawn_ = 0;
  glViewport(0, 0, width_, height_);
  Camera* camera = FirstActive<Camera>(engine_);
  Color clear = camera ? camera->backgroundColor : theme::kBackground;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !error_.empty() || width_ <= 0 || height_ <= 0) return;

  RenderPreset preset = RenderPreset::ForLevel(engine_.quality().level());
  glDisable(GL_BLEND);
  if (preset.gradientSky) {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(skyProgram_);
    Uniform(skyProgram_, "uHorizon", camera->backgroundColor);
    Uniform(skyProgram_, "uTop", camera->skyTopColor);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the engine is left-handed; the view's z flip mirrors the winding
  Transform& eye = camera->transform();
  float farPlane = std::min(camera->farClipPlane, preset.drawDistance);
  Matrix4 viewProj = Matrix4::Perspective(camera->fieldOfView, static_cast<float>(width_) / height_,
                                          camera->nearClipPlane, farPlane) *
                     Matrix4::View(eye.position(), eye.rotation());
  unsigned program = preset.perPixelLight ? litProgram_ : vertexLitProgram_;
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, viewProj.m.data());
  Light* light = FirstActive<Light>(engine_);
  Vector3 lightDir = light ? light->transform().forward() : Vector3{-0.3f, -1, 0.4f}.normalized();
  Color sun = light ? light->color : Color{1, 1, 1, 1};
  float intensity = light ? light->intensity : 1;
  Color ambient = light ? light->ambientColor : Color{0.35f, 0.38f, 0.45f, 1};
  glUniform3f(glGetUniformLocation(program, "uLightDir"), lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(glGetUniformLocation(program, "uLightColor"), sun.r * intensity, sun.g * intensity,
              sun.b * intensity);
  Uniform(program, "uAmbient", ambient);
  Vector3 eyePos = eye.position();
  glUniform3f(glGetUniformLocation(program, "uEye"), eyePos.x, eyePos.y, eyePos.z);
  Uniform(program, "uFogColor", camera->backgroundColor);
  glUniform1f(glGetUniformLocation(program, "uFogEnd"), farPlane);
  glUniform1f(glGetUniformLocation(program, "uSpecular"), preset.specular);
  int modelAt = glGetUniformLocation(program, "uModel");
  int normalAt = glGetUniformLocation(program, "uNormalMatrix");
  int colorAt = glGetUniformLocation(program, "uColor");

  for (Scene* scene : {&engine_.activeScene(), &engine_.survivors()})
    for (auto& object : scene->objects()) {
      MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
      if (!renderer || !renderer->isActiveAndEnabled()) continue;
      Transform& t = object->transform();
      Vector3 position = t.position(), scale = t.lossyScale();
      float reach = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      if (Vector3::Distance(position, eyePos) - reach > farPlane) continue;
      Quaternion rotation = t.rotation();
      Matrix4 model = Matrix4::TRS(position, rotation, scale);
      // Normals go through the inverse transpose: the rotation with the scale inverted.
      auto inv = [](float s) { return s != 0 ? 1 / s : 0.0f; };
      Matrix4 normal = Matrix4::TRS({}, rotation, {inv(scale.x), inv(scale.y), inv(scale.z)});
      float n3[9] = {normal.at(0, 0), normal.at(1, 0), normal.at(2, 0),
                     normal.at(0, 1), normal.at(1, 1), normal.at(2, 1),
                     normal.at(0, 2), normal.at(1, 2), normal.at(2, 2)};
      glUniformMatrix4fv(modelAt, 1, GL_FALSE, model.m.data());
      glUniformMatrix3fv(normalAt, 1, GL_FALSE, n3);
      glUniform4f(colorAt, renderer->color.r, renderer->color.g, renderer->color.b,
                  renderer->color.a);
      bool ground =
          renderer->mesh == "plane" && std::max(std::abs(scale.x), std::abs(scale.z)) > kGroundSize;
      const GpuMesh& mesh = MeshFor(ground ? kGroundGrid : renderer->mesh, preset.cylinderSegments);
      glBindVertexArray(mesh.vao);
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
      ++drawn_;
    }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace gb
