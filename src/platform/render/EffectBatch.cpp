/*
 * Turns the particles, trails and flares of the active and surviving scenes into world-space
 * quads. Collect empties the list, walks both scenes and hands each component to its Add method,
 * which appends to the shared vertices_. The quads are turned to face the given view, so the list
 * suits that camera only. Drawing takes the vertices in fours, so an Add method must append whole
 * quads in corner order.
 */
#include "platform/render/EffectBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraView.h"
#include "platform/render/LensFlare.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace gb {
namespace {

uint32_t Pack(Color c) {
  auto byte = [](float f) {
    return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Corners in the order the index pattern expects: (-,-), (+,-), (+,+), (-,+).
void Quad(std::vector<EffectVertex>& out, Vector3 centre, Vector3 right, Vector3 up, uint32_t rgba,
          float kind) {
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (auto& c : corners) {
    Vector3 p = centre + right * c[0] + up * c[1];
    out.push_back({p.x, p.y, p.z, c[0], c[1], rgba, kind});
  }
}

}  // namespace

void EffectBatch::Collect(Engine& engine, const CameraView& view) {
  vertices_.clear();
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      if (auto* system = object->GetComponent<ParticleSystem>(); system && system->enabled())
        AddParticles(*system, view);
      if (auto* trail = object->GetComponent<TrailRenderer>(); trail && trail->enabled())
        AddTrail(*trail, view);
      if (auto* flare = object->GetComponent<LensFlare>()) AddFlare(*flare, view);
    }
}

void EffectBatch::AddParticles(const ParticleSystem& system, const CameraView& view) {
  float shape = system.leaf ? kLeaf : system.round ? kSoftDot : kSquare;
  // The shape and the additive flag share one number: an additive soft dot is 1 + 4 = 5, and the
  // shader takes the 4 off again.
  float kind = shape + (system.additive ? kAdditive : 0);
  constexpr float kRadians = std::numbers::pi_v<float> / 180;
  for (const Particle& p : system.particles()) {
    Color c = system.ColorOf(p);
    float half = system.SizeOf(p) * 0.5f;
    if (c.a <= 0 || half <= 0) continue;
    float s = std::sin(p.rotation * kRadians), co = std::cos(p.rotation * kRadians);
    // Turns the camera's axes within the screen plane: at 90 degrees right becomes the view's up,
    // and up becomes the view's left.
    Vector3 right = (view.right * co + view.up * s) * half;
    Vector3 up = (view.up * co - view.right * s) * half;
    Quad(vertices_, p.position, right, up, Pack(c), kind);
  }
}

void EffectBatch::AddTrail(const TrailRenderer& trail, const CameraView& view) {
  const auto& points = trail.points();
  float half = trail.width * 0.5f;
  if (half <= 0) return;
  // Each point's side vector lies across the trail and across the line of sight, so the
  // ribbon shows its face to the camera.
  auto side = [&](size_t i) {
    // Both neighbours set the direction, so two quads meeting at a point share its side vector and
    // leave no gap. At a segment's end the point itself stands in for the missing neighbour.
    size_t before = i > 0 && !points[i].startsSegment ? i - 1 : i;
    size_t after = i + 1 < points.size() && !points[i + 1].startsSegment ? i + 1 : i;
    Vector3 along = points[after].position - points[before].position;
    Vector3 across = Vector3::Cross(along, view.eye - points[i].position);
    float length = across.magnitude();
    // Coinciding points, or a trail running straight at the eye, give a cross product near zero;
    // the ribbon then narrows to nothing there instead of dividing by it.
    return length > 1e-6f ? across * (half / length) : Vector3{};
  };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i + 1].startsSegment) continue;
    Vector3 a = points[i].position, b = points[i + 1].position;
    Vector3 sa = side(i), sb = side(i + 1);
    uint32_t ca = Pack(trail.color.withAlpha(trail.color.a * trail.Fade(points[i])));
    uint32_t cb = Pack(trail.color.withAlpha(trail.color.a * trail.Fade(points[i + 1])));
    const float kind = kSquare;
    vertices_.push_back({a.x - sa.x, a.y - sa.y, a.z - sa.z, -1, -1, ca, kind});
    vertices_.push_back({a.x + sa.x, a.y + sa.y, a.z + sa.z, 1, -1, ca, kind});
    vertices_.push_back({b.x + sb.x, b.y + sb.y, b.z + sb.z, 1, 1, cb, kind});
    vertices_.push_back({b.x - sb.x, b.y - sb.y, b.z - sb.z, -1, 1, cb, kind});
  }
}

void EffectBatch::AddFlare(const LensFlare& flare, const CameraView& view) {
  if (!flare.ScreenPosition(view)) return;
  Vector3 at = flare.transform().position();
  float half = flare.drawnSize() * 0.5f;
  // Drawn a sprite's half-width nearer the eye than the light: the lamp's own housing does not
  // cut the glow in half, while a wall or a vehicle in front still hides it.
  Vector3 toEye = view.eye - at;
  float distance = toEye.magnitude();
  // The pull stops short of the near plane: with half 0.5, distance 0.6 and near plane 0.3 it is
  // 0.29, not 0.5.
  float pull = std::min(half, std::max(0.0f, distance - view.nearPlane - 0.01f));
  if (distance > 0) at += toEye * (pull / distance);
  Quad(vertices_, at, view.right * half, view.up * half, Pack(flare.color), kGlow + kAdditive);
}

}  // namespace gb
