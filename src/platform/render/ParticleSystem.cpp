/*
 * Emits, ages, moves and removes particles, and computes the colour and size each has at its age.
 * Update may move the emitter to the screen's camera, then Simulate runs Advance, which first
 * deals with the live particles and then lets bursts and the steady rate pass through Emit, where
 * the budget is applied, to Spawn. Play resets the cycle's clock, carry and burst flags that
 * Advance reads. Births draw from random_ and turbulence from motion_, so a draw added to one does
 * not disturb the other. Awake must run before Play, as it seeds both.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"

namespace gb {
namespace {

constexpr float kPrewarmStep = 0.1f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ParticleSystem::Bind(ClassBinder<ParticleSystem>& b) {
  b.field("playOnEnable", &ParticleSystem::playOnEnable);
  b.field("looping", &ParticleSystem::looping);
  b.field("duration", &ParticleSystem::duration);
  b.field("prewarm", &ParticleSystem::prewarm);
  b.field("emitting", &ParticleSystem::emitting);
  b.field("followCamera", &ParticleSystem::followCamera);
  b.field("rateOverTime", &ParticleSystem::rateOverTime);
  b.field("burstTimes", &ParticleSystem::burstTimes);
  b.field("burstCounts", &ParticleSystem::burstCounts);
  b.field("maxParticles", &ParticleSystem::maxParticles);
  b.field("shape", &ParticleSystem::shape);
  b.field("boxSize", &ParticleSystem::boxSize);
  b.field("radius", &ParticleSystem::radius);
  b.field("direction", &ParticleSystem::direction);
  b.field("spread", &ParticleSystem::spread);
  b.field("speedMin", &ParticleSystem::speedMin);
  b.field("speedMax", &ParticleSystem::speedMax);
  b.field("lifetimeMin", &ParticleSystem::lifetimeMin);
  b.field("lifetimeMax", &ParticleSystem::lifetimeMax);
  b.field("spinMax", &ParticleSystem::spinMax);
  b.field("gravity", &ParticleSystem::gravity);
  b.field("drag", &ParticleSystem::drag);
  b.field("turbulence", &ParticleSystem::turbulence);
  b.field("startColor", &ParticleSystem::startColor);
  b.field("endColor", &ParticleSystem::endColor);
  b.field("startSize", &ParticleSystem::startSize);
  b.field("endSize", &ParticleSystem::endSize);
  b.field("additive", &ParticleSystem::additive);
  b.field("round", &ParticleSystem::round);
  b.field("leaf", &ParticleSystem::leaf);
  b.field("liveParticles", &ParticleSystem::liveParticles);
  b.op("Play", &ParticleSystem::Play);
  b.op("Stop", &ParticleSystem::Stop);
  b.op("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  // One draw from the engine's source per effect: the effect's own draws then do not shift
  // the numbers the rest of the game gets, whatever the particle count of a quality level.
  uint64_t seed = engine().random().NextBits();
  random_.SetSeed(seed);
  // A stream of its own for the pushes, so the particles born (and so the live count) are the
  // same whether or not their motion is simulated.
  motion_.SetSeed(seed ^ 0x9e3779b97f4a7c15ull);
  // Kept because followCamera overwrites the transform each frame; an offset read back from there
  // would pile up on itself.
  authoredPosition_ = transform().localPosition;
  if (burstTimes.size() != burstCounts.size())
    log::error("particles '" + gameObject().name + "': burstTimes has " +
               std::to_string(burstTimes.size()) + " entries but burstCounts " +
               std::to_string(burstCounts.size()) + "; the unpaired ones are ignored");
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  // A hidden effect starts afresh when it is shown again (the confetti bursts every time).
  playing_ = false;
  Clear();
}

void ParticleSystem::Update() {
  if (followCamera)
    if (Camera* camera = CameraView::ScreenCamera(engine())) {
      Transform& eye = camera->transform();
      // Only the camera's yaw turns the offset, so looking up or down neither tilts the emitter
      // nor pulls it nearer. Moving comes before Simulate, so this frame's births start from the
      // new place.
      Quaternion heading = Quaternion::Euler(0, eye.eulerAngles().y, 0);
      Vector3 offset = heading * Vector3{authoredPosition_.x, 0, authoredPosition_.z};
      Vector3 at = eye.position() + offset;
      transform().setPosition({at.x, authoredPosition_.y, at.z});
    }
  Simulate(static_cast<float>(time().deltaTime()));
}

// Restarts the cycle but keeps particles that are still alive; Clear is what removes them.
void ParticleSystem::Play() {
  playing_ = true;
  cycleOver_ = false;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Sized by the shorter list, so a flag's index is good for both burstTimes and burstCounts.
  burstFired_.assign(std::min(burstTimes.size(), burstCounts.size()), false);
  // Runs the ordinary simulation in coarse steps until the longest lifetime is covered: a
  // lifetimeMax of 2 s takes about 20 steps. The cycle time moves on with it, so bursts met on the
  // way are already spent.
  if (prewarm && looping)
    for (float t = 0; t < lifetimeMax; t += kPrewarmStep) Simulate(kPrewarmStep);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  liveParticles = 0;
}

// With maxParticles 100, level 1 gives 60. With maxParticles 1, level 0 would round 0.25 down to
// 0, so the floor of 1 keeps the effect visible. Levels outside the table use its nearest end.
int ParticleSystem::particleBudget() const {
  if (maxParticles <= 0) return 0;
  int level = std::clamp(engine().quality().level(), 0, static_cast<int>(kBudget.size()) - 1);
  return std::max(
      1, static_cast<int>(std::lround(maxParticles * kBudget[static_cast<size_t>(level)])));
}

// Particles beyond the budget are dropped, not postponed. Room turns negative if the quality level
// falls while many are alive; the loop then spawns nothing and the surplus dies of age.
void ParticleSystem::Emit(int count) {
  int room = particleBudget() - particleCount();
  for (int k = 0; k < std::min(count, room); ++k) Spawn();
  liveParticles = particleCount();
}

// Advance returns from several places, so the count is refreshed here, after whichever way it
// took.
void ParticleSystem::Simulate(float dt) {
  Advance(dt);
  liveParticles = particleCount();
}

// Ageing comes before emission, so a particle born in this call starts at age 0 and first moves in
// the next one.
void ParticleSystem::Advance(float dt) {
  if (dt < 0) dt = 0;
  // Nothing draws the particles: only their ages matter, for the live count.
  bool moves = engine().framesDrawn();
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but changes their order.
      // The index stays put so that the one moved in is aged too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (!moves) {
      ++i;
      continue;
    }
    // Velocity changes before position, so this step's gravity, push and drag already count in the
    // move.
    p.velocity += gravity * dt;
    if (turbulence > 0) p.velocity += RandomInUnitSphere(motion_) * (turbulence * dt);
    // The floor stops a particle instead of reversing it: drag 5 with dt 0.3 would otherwise scale
    // its velocity by -0.5.
    if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  // Checked after the ageing loop, so particles still finish their lives once Stop is called.
  if (!playing_) return;
  if (cycleOver_) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  float from = cycleTime_, to = cycleTime_ + dt;
  auto fireBursts = [this](float upTo) {
    for (size_t k = 0; k < burstFired_.size(); ++k)
      if (!burstFired_[k] && burstTimes[k] <= upTo) {
        // Marked even while emitting is false: a burst passed over in that time is lost until the
        // next cycle.
        burstFired_[k] = true;
        if (emitting) Emit(burstCounts[k]);
      }
  };
  auto emitRate = [this](float seconds) {
    // The carry makes low rates work: 10 per second at 0.016 s adds 0.16 a frame, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12. Whole particles are taken off even when none
    // may be emitted, so no backlog builds up.
    rateCarry_ += std::max(0.0f, rateOverTime) * seconds;
    int count = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(count);
    if (emitting) Emit(count);
  };
  // Bursts go before the steady rate and so get the free budget first. The limit keeps a burst
  // timed after the cycle's end from firing in it.
  fireBursts(std::min(to, duration));
  if (duration <= 0 || to < duration) {
    emitRate(dt);
    cycleTime_ = to;
    return;
  }
  // The step crosses the cycle's end and is split there. With duration 5, from 4.9 and dt 0.3, the
  // old cycle emits for 0.1 s and the new one for 0.2 s.
  emitRate(duration - from);
  if (!looping) {
    cycleOver_ = true;
    if (particles_.empty()) playing_ = false;
    return;
  }
  // A new cycle: the bursts come round again.
  while (to >= duration) to -= duration;
  // Must come before fireBursts, which skips whatever is still marked from the old cycle.
  std::fill(burstFired_.begin(), burstFired_.end(), false);
  fireBursts(to);
  emitRate(to);
  cycleTime_ = to;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  // A lifetime of zero counts as fully aged, which avoids the division and gives the end colour.
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
  return Lerp(startSize, endSize, t);
}

// Does not check the budget; Emit does that before calling.
void ParticleSystem::Spawn() {
  Vector3 local{};
  switch (shape) {
    case EmitterShape::Point:
      break;
    case EmitterShape::Box:
      local = {random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y,
               random_.Range(-0.5f, 0.5f) * boxSize.z};
      break;
    case EmitterShape::Sphere:
      local = RandomInUnitSphere(random_) * radius;
      break;
  }
  Transform& t = transform();
  // A zero direction has nothing to normalize, so world up stands in for it.
  Vector3 axis =
      direction.magnitude() > 0 ? (t.rotation() * direction).normalized() : Vector3::up();
  Particle p;
  p.position = t.TransformPoint(local);
  // A maximum below the minimum collapses to the minimum: speedMin 3 with speedMax 1 gives 3.
  p.velocity = RandomDirection(random_, axis, spread) *
               random_.Range(speedMin, std::max(speedMin, speedMax));
  p.lifetime = random_.Range(lifetimeMin, std::max(lifetimeMin, lifetimeMax));
  p.rotation = random_.Range(0.0f, 360.0f);
  p.spin = random_.Range(-spinMax, spinMax);
  particles_.push_back(p);
}

Vector3 ParticleSystem::RandomInUnitSphere(Random& random) {
  // A uniform direction scaled by the cube root of a uniform draw fills the ball evenly, in a
  // fixed number of draws (rejection sampling would make the count depend on luck).
  Vector3 d = RandomDirection(random, Vector3::up(), 180);
  // Half the radius encloses an eighth of the volume, and a draw of 0.125 lands exactly there.
  return d * std::cbrt(random.value());
}

// The axis must have unit length. Equal slices of height on a sphere have equal area, so a uniform
// z covers the cap evenly; a spread of 90 gives z from 0 to 1, a half sphere.
Vector3 ParticleSystem::RandomDirection(Random& random, Vector3 axis, float spreadDegrees) {
  if (spreadDegrees <= 0) return axis;
  float cosMax = std::cos(std::min(spreadDegrees, 180.0f) * std::numbers::pi_v<float> / 180);
  float z = random.Range(cosMax, 1.0f);
  float phi = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  // An axis close to vertical is almost parallel to up, and their cross product would be too short
  // to normalize well.
  Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  Vector3 u = Vector3::Cross(helper, axis).normalized();
  Vector3 v = Vector3::Cross(axis, u);
  return u * (r * std::cos(phi)) + v * (r * std::sin(phi)) + axis * z;
}

}  // namespace gb
