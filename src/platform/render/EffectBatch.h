// The effects of a frame as one list of camera-facing quads: particles as billboards, trails
// as ribbons and lens flares as glow sprites, four vertices each, ready for one draw call. It
// knows nothing of GL, so what a frame would draw can be checked without a window.
#pragma once

#include <cstdint>
#include <vector>

namespace gb {

struct CameraView;
class Engine;
class LensFlare;
class ParticleSystem;
class TrailRenderer;

struct EffectVertex {
  float x, y, z;
  float u, v;     ///< -1..1 across the quad
  uint32_t rgba;  ///< 0xAABBGGRR, straight (not premultiplied) alpha
  float kind;     ///< kSquare, kSoftDot, kGlow or kLeaf, plus kAdditive for light that adds up
};

class EffectBatch {
 public:
  // What the fragment shader makes of a quad.
  static constexpr float kSquare = 0, kSoftDot = 1, kGlow = 2, kLeaf = 3;
  static constexpr float kAdditive = 4;

  /// Everything active in the engine's scenes, as seen from `view`; replaces what was there.
  void Collect(Engine& engine, const CameraView& view);
  void Clear() { vertices_.clear(); }
  void AddParticles(const ParticleSystem& system, const CameraView& view);
  void AddTrail(const TrailRenderer& trail, const CameraView& view);
  void AddFlare(const LensFlare& flare, const CameraView& view);

  const std::vector<EffectVertex>& vertices() const { return vertices_; }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  std::vector<EffectVertex> vertices_;
};

}  // namespace gb
