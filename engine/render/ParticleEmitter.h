#pragma once
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace eng {

class SpriteRenderer;

// A small world-space particle emitter: crumbs, sparks, puffs. Particles start at the emitter's
// place (within spawnRadius), fly out at a random speed and direction within the spread, slow down
// by drag, fall by gravity, turn, and grow or shrink and change colour from their start to their end
// over their lifetime. They live in the world, so they stay where they were thrown when the emitter
// moves on. Each living particle is drawn by a sprite on a pooled child object ("Particle"); the
// pool is made at the first emission and never grows past maxParticles. Time is the game's clock
// (frozen while the game is paused), or the real clock when realTime is set.
class ParticleEmitter : public Component {
public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float angle = 0.0f; // degrees
    float spin = 0.0f;  // degrees per second
  };

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Throws count particles at once (as many as the pool has room for), from the emitter's place or
  // from another place in the world.
  void Emit(int count);
  void EmitAt(Vector2 place, int count);
  // Throws burstCount particles.
  void Burst() { Emit(burstCount); }
  // Continuous emission at rate particles a second, on or off.
  void SetEmitting(bool on) { emitting = on; }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // What a particle of this age fraction (0..1) looks like.
  Color ColorAt(float ageFraction) const;
  float ScaleAt(float ageFraction) const;

  PictureRef picture;
  bool emitting = false;
  float rate = 10.0f;
  int burstCount = 8;
  bool burstOnEnable = false; // a burst each time the emitter is switched on (or made)
  int maxParticles = 24;
  float lifetime = 0.6f;
  float lifetimeJitter = 0.25f; // a particle lives lifetime * (1 - jitter .. 1)
  float speedMin = 0.5f;
  float speedMax = 1.5f;
  float directionDegrees = 90.0f;
  float spreadDegrees = 360.0f;
  float spawnRadius = 0.0f;
  Vector2 gravity{0.0f, 0.0f};
  float drag = 2.0f; // share of the speed lost per second
  float spinMin = 0.0f;
  float spinMax = 0.0f;
  float startScale = 1.0f;
  float endScale = 0.4f;
  Color startColor = Color::White();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  int sortingOrder = 0;
  float pixelsPerUnit = 128.0f;
  bool realTime = false;

private:
  void Spawn(Vector2 at);
  void Advance(float dt);
  void EnsurePool();
  void Draw();

  std::vector<Particle> particles_;
  std::vector<SpriteRenderer*> pool_;
  float pending_ = 0.0f; // part of a particle owed by continuous emission
  bool burstPending_ = false;
};

} // namespace eng
