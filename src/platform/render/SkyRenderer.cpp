#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/DrawTally.h"
#include "platform/render/GlProgram.h"
#include "platform/render/SkyShapes.h"

namespace gb {
namespace {

// The part of the screen above the horizon, on the far plane (a fan of up to five corners);
// each pixel's view ray is linear across the screen, so it is worked out per vertex.
const char* kSkyVertex = R"(
uniform vec2 uCorners[5];
uniform vec3 uRayRight;
uniform vec3 uRayUp;
uniform vec3 uRayForward;
out vec3 vRay;
void main() {
  vec2 p = uCorners[gl_VertexID];
  vRay = uRayForward + uRayRight * p.x + uRayUp * p.y;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient, the sun and the clouds, thinning towards the horizon. The cloud tile holds the
// density less 0.2, so its 0 is clear sky. An interleaved-gradient dither of a third of a
// colour step keeps the long gradients from banding (two fractions, no sine).
const char* kSkyFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uTop;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uClouds;
uniform vec2 uCloudDrift;
uniform sampler2D uCloudTile;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float e = d.y;
  vec3 c = mix(uHorizon, uTop, sqrt(clamp(e, 0.0, 1.0)));
  // The sun's glow: under a tenth of a colour step beyond 45 degrees from it, so most of the
  // sky skips it.
  float s = dot(d, uToSun), s16 = 0.0;
  vec3 sun = vec3(0.0);
  if (s > 0.7) {
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    s16 = s8 * s8;
    sun = uSunColor * (s16 * 0.18 + smoothstep(0.9994, 0.9997, s) * 1.5);
  }
  float dither =
      (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) /
      384.0;
  if (uClouds > 0.5) {
    // Read everywhere (a read's mip level needs its neighbours to read too); below the
    // horizon the cover is nil.
    vec2 p = d.xz / (max(e, 0.0) + 0.1) * 0.8 + uCloudDrift;
    float t = texture(uCloudTile, p * (1.0 / 62.831853)).r;
    float cover = smoothstep(0.0, 0.7, t) * smoothstep(0.02, 0.25, e);
    vec3 cloud = mix(mix(uHorizon, vec3(1.0), 0.55), vec3(1.0, 0.99, 0.97),
                     smoothstep(0.1, 1.0, t)) + uSunColor * s16 * 0.25;
    c = mix(c + sun, cloud, cover * 0.9);
  } else {
    c += sun;
  }
  fragColor = vec4(c + dither, 1.0);
}
)";

// The hills: directions, so the view's translation drops out and they stay on the horizon; on
// the far plane like the sky, drawn over it down to a little under the horizon (the view is
// cleared to their colour, which shows below that wherever the ground ends). Each vertex says how
// much of the hill colour it takes and how bright it is (the near range darkens just under its
// ridge).
const char* kHillVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec2 aShade;
uniform mat4 uViewProj;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  vec4 p = uViewProj * vec4(aDirection, 0.0);
  gl_Position = p.xyww;
  vec3 hill = uHorizon * vec3(0.60, 0.70, 0.64);
  vColor = mix(uHorizon, hill, aShade.x) * aShade.y;
}
)";

const char* kHillFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

constexpr int kCloudTexels = 512;  ///< on a side of the cloud tile
constexpr int kHillColumns = 256;  ///< ridge points round the horizon, 1.4 degrees apart
/// How far under its ridge the near range takes to brighten from its shaded top.
constexpr float kRidgeShadeDepth = 0.025f;
/// Where the hills end under the horizon (an elevation, below any ridge's shaded band).
constexpr float kHillsBottom = -0.05f;
constexpr float kFarHill = 0.45f, kNearHill = 0.8f;  ///< how much of the hill colour each takes

struct HillVertex {
  float x, y, z;
  float hill, shade;
};

HillVertex At(float azimuth, float elevation, float hill, float shade) {
  float across = std::sqrt(std::max(0.0f, 1 - elevation * elevation));
  return {std::cos(azimuth) * across, elevation, std::sin(azimuth) * across, hill, shade};
}

}  // namespace

SkyRenderer::SkyRenderer() {
  skyProgram_ = LinkGlProgram(kSkyVertex, kSkyFragment, error_);
  hillProgram_ = LinkGlProgram(kHillVertex, kHillFragment, error_);
  glUseProgram(skyProgram_);
  glUniform1i(UniformAt(skyProgram_, "uCloudTile"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &emptyVao_);
  BuildHills();
  MakeCloudTile();
}

SkyRenderer::~SkyRenderer() {
  glDeleteTextures(1, &cloudTile_);
  glDeleteBuffers(1, &hillVbo_);
  glDeleteVertexArrays(1, &hillVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(hillProgram_);
  glDeleteProgram(skyProgram_);
}

void SkyRenderer::BuildHills() {
  // Per column of the ring: the far range from its ridge down to the near range's ridge (where
  // it shows), then the near range from its ridge down under the horizon, so no pixel is drawn
  // twice.
  std::vector<HillVertex> v;
  v.reserve(static_cast<size_t>(kHillColumns) * 18);
  auto column = [](int i) {
    return 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kHillColumns;
  };
  auto quad = [&](HillVertex a, HillVertex b, HillVertex c, HillVertex d) {  // a, b on top
    for (const HillVertex& k : {a, b, c, b, d, c}) v.push_back(k);
  };
  for (int i = 0; i < kHillColumns; ++i) {
    float a0 = column(i), a1 = column(i + 1);
    float far0 = SkyShapes::FarRidge(a0), far1 = SkyShapes::FarRidge(a1);
    float near0 = SkyShapes::NearRidge(a0), near1 = SkyShapes::NearRidge(a1);
    quad(At(a0, far0, kFarHill, 1), At(a1, far1, kFarHill, 1),
         At(a0, std::min(near0, far0), kFarHill, 1), At(a1, std::min(near1, far1), kFarHill, 1));
    float shaded0 = near0 - kRidgeShadeDepth, shaded1 = near1 - kRidgeShadeDepth;
    quad(At(a0, near0, kNearHill, 0.92f), At(a1, near1, kNearHill, 0.92f),
         At(a0, shaded0, kNearHill, 1), At(a1, shaded1, kNearHill, 1));
    quad(At(a0, shaded0, kNearHill, 1), At(a1, shaded1, kNearHill, 1),
         At(a0, kHillsBottom, kNearHill, 1), At(a1, kHillsBottom, kNearHill, 1));
  }
  hillVertices_ = static_cast<int>(v.size());
  glGenVertexArrays(1, &hillVao_);
  glGenBuffers(1, &hillVbo_);
  glBindVertexArray(hillVao_);
  glBindBuffer(GL_ARRAY_BUFFER, hillVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(HillVertex)), v.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(HillVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(HillVertex),
                        reinterpret_cast<void*>(offsetof(HillVertex, hill)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SkyRenderer::MakeCloudTile() {
  std::vector<uint8_t> density = SkyShapes::CloudTile(kCloudTexels);
  glGenTextures(1, &cloudTile_);
  glBindTexture(GL_TEXTURE_2D, cloudTile_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudTexels, kCloudTexels, 0, GL_RED, GL_UNSIGNED_BYTE,
               density.data());
  // Mipmapped, so the clouds far off towards the horizon do not shimmer; the view's sampler
  // gives the filter and the repeat.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Color SkyRenderer::BelowHills(Color horizon) {
  auto take = [](float h, float shade) { return h + (h * shade - h) * kNearHill; };
  return {take(horizon.r, 0.60f), take(horizon.g, 0.70f), take(horizon.b, 0.64f), 1};
}

int SkyRenderer::AboveHorizon(const View& view, std::array<Vector2, 5>& corners) {
  // The screen's corners in clip space, cut by the horizon: a ray's height is linear across the
  // screen, so the sky's part of it is the square clipped by one line.
  const Vector2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  auto height = [&](Vector2 p) {
    return view.rayForward.y + view.rayRight.y * p.x + view.rayUp.y * p.y;
  };
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = square[i], b = square[(i + 1) % 4];
    float ha = height(a), hb = height(b);
    if (ha >= 0) corners[static_cast<size_t>(count++)] = a;
    if ((ha >= 0) != (hb >= 0)) {
      float t = ha / (ha - hb);
      corners[static_cast<size_t>(count++)] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  return count;
}

void SkyRenderer::Draw(const View& view) {
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Every pixel the rasteriser touches costs on a software one, even one the depth test turns
  // away, so the sky covers only what lies above the horizon; indoors it covers it all.
  std::array<Vector2, 5> corners{};
  int count = 4;
  if (view.outdoors)
    count = AboveHorizon(view, corners);
  else
    corners = {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, 1}};
  if (count >= 3) {
    glUseProgram(skyProgram_);
    glUniform2fv(UniformAt(skyProgram_, "uCorners"), 5, &corners[0].x);
    SetUniform(skyProgram_, "uHorizon", view.horizon);
    SetUniform(skyProgram_, "uTop", view.top);
    SetUniform(skyProgram_, "uRayRight", view.rayRight);
    SetUniform(skyProgram_, "uRayUp", view.rayUp);
    SetUniform(skyProgram_, "uRayForward", view.rayForward);
    SetUniform(skyProgram_, "uToSun", view.toSun);
    SetUniform(skyProgram_, "uSunColor", view.sunColor);
    glUniform1f(UniformAt(skyProgram_, "uClouds"), view.outdoors ? 1.0f : 0.0f);
    glUniform2f(UniformAt(skyProgram_, "uCloudDrift"), view.cloudDrift.x, view.cloudDrift.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudTile_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_FAN, 0, count);
    DrawTally::Count(DrawPass::Sky);
  }
  if (view.outdoors) {
    glUseProgram(hillProgram_);
    glUniformMatrix4fv(UniformAt(hillProgram_, "uViewProj"), 1, GL_FALSE, view.viewProj.m.data());
    SetUniform(hillProgram_, "uHorizon", view.horizon);
    glBindVertexArray(hillVao_);
    glDrawArrays(GL_TRIANGLES, 0, hillVertices_);
    DrawTally::Count(DrawPass::Sky);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace gb
