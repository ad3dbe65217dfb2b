// A particle effect: an emitter of small camera-facing sprites (confetti, dust, leaves,
// fireflies) that live for a while, fall or drift, and change colour and size over their life.
// It simulates on the game's clock in Update, from a random source seeded by the engine's, so a
// headless run emits the same particles every time; the effects renderer draws them.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/ui/UiTypes.h"

namespace gb {

enum class EmitterShape { Point, Box, Sphere };
template <>
struct EnumNames<EmitterShape> {
  static constexpr std::array names{"Point", "Box", "Sphere"};
};

struct Particle {
  Vector3 position, velocity;  ///< world space: particles stay where they were let go
  float age = 0, lifetime = 1;
  float rotation = 0, spin = 0;  ///< degrees, and degrees per second
};

class ParticleSystem : public Component {
 public:
  /// Share of maxParticles that each quality level (0 smallest devices) can afford.
  static constexpr std::array<float, 3> kBudget{0.25f, 0.6f, 1.0f};

  // Playback.
  bool playOnEnable = true;
  bool looping = true;
  float duration = 5;    ///< seconds of one cycle; a one-shot effect emits for this long
  bool prewarm = false;  ///< a looping effect starts as if it had run for a whole lifetime
  bool emitting = true;  ///< false: no new particles, the live ones finish their lives
  /// The emitter goes where the screen's camera goes: its scene x and z become an offset in
  /// the camera's heading, its height stays. An ambient effect then surrounds the player
  /// wherever the course leads; the particles let go stay where they are.
  bool followCamera = false;

  // Emission.
  float rateOverTime = 10;        ///< particles per second
  std::vector<float> burstTimes;  ///< seconds into each cycle...
  std::vector<int> burstCounts;   ///< ...and how many particles each burst lets go
  int maxParticles = 100;         ///< at the best quality; smaller levels get a share

  // Where and how particles start.
  EmitterShape shape = EmitterShape::Point;
  Vector3 boxSize{1, 1, 1};          ///< edges of the box, in the object's space
  float radius = 1;                  ///< of the sphere, in the object's space
  Vector3 direction{0, 1, 0};        ///< in the object's space
  float spread = 0;                  ///< degrees around the direction; 180 sends them anywhere
  float speedMin = 1, speedMax = 1;  ///< m/s
  float lifetimeMin = 1, lifetimeMax = 1;  ///< s
  float spinMax = 0;                       ///< degrees per second, either way

  // Over their life.
  Vector3 gravity{0, 0, 0};  ///< m/s², world space (wind goes here too)
  float drag = 0;            ///< 1/s: the velocity loses drag × dt of itself every frame
  float turbulence = 0;      ///< m/s² of random push each frame (fireflies, butterflies)
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.2f;  ///< m across

  // Look.
  bool additive = false;  ///< glows (adds light) instead of covering what is behind
  bool round = true;      ///< a soft dot; false: a hard square (confetti)
  bool leaf = false;      ///< a pointed leaf twice as long as wide, whatever `round` says

  /// Read-out for scripts: the live particles after the last Simulate.
  int liveParticles = 0;

  void Play();
  /// Stops emitting; the live particles finish their lives.
  void Stop();
  /// Removes every live particle at once.
  void Clear();
  /// From Play until Stop; a one-shot effect also stops by itself once its duration is over
  /// and its last particle has died.
  bool isPlaying() const { return playing_; }
  /// Lets `count` particles go at once (within the budget), playing or not.
  void Emit(int count);
  /// Moves the effect on by `dt` seconds: ages, moves and removes particles, then emits.
  void Simulate(float dt);

  /// maxParticles scaled by the quality level's share; at least 1 when maxParticles is.
  int particleBudget() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Colour and size of a particle at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Bind(ClassBinder<ParticleSystem>& b);

 private:
  void Advance(float dt);
  void Spawn();
  static Vector3 RandomInUnitSphere(Random& random);
  static Vector3 RandomDirection(Random& random, Vector3 axis, float spreadDegrees);

  Random random_;  // where, how fast and how long each particle lives
  Random motion_;  // the turbulence's pushes, drawn only while the particles move
  std::vector<Particle> particles_;
  std::vector<bool> burstFired_;
  bool playing_ = false;
  float cycleTime_ = 0;  // seconds into the current cycle
  float rateCarry_ = 0;  // fraction of a particle owed by the rate
  bool cycleOver_ = false;
  Vector3 authoredPosition_{};
};

}  // namespace gb
