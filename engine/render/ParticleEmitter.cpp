/*
 * Simulates short-lived particles and shows them through a pool of child sprites. Update ages and
 * moves the living ones, then adds a pending burst and the steady stream, and finally Draw copies
 * the particles onto the sprites. Spawning touches only the particle list, so whatever changes
 * that list calls Draw afterwards to make it visible. Each spawning loop stops at maxParticles.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {
constexpr float kDegreesToRadians = 0.017453292519943295f;
} // namespace

ENG_REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::Fields(FieldVisitor& f) {
  f.Field("picture", picture);
  f.Field("emitting", emitting);
  f.Field("rate", rate);
  f.Field("burstCount", burstCount);
  f.Field("burstOnEnable", burstOnEnable);
  f.Field("maxParticles", maxParticles);
  f.Field("lifetime", lifetime);
  f.Field("lifetimeJitter", lifetimeJitter);
  f.Field("speedMin", speedMin);
  f.Field("speedMax", speedMax);
  f.Field("directionDegrees", directionDegrees);
  f.Field("spreadDegrees", spreadDegrees);
  f.Field("spawnRadius", spawnRadius);
  f.Field("gravity", gravity);
  f.Field("drag", drag);
  f.Field("spinMin", spinMin);
  f.Field("spinMax", spinMax);
  f.Field("startScale", startScale);
  f.Field("endScale", endScale);
  f.Field("startColor", startColor);
  f.Field("endColor", endColor);
  f.Field("sortingOrder", sortingOrder);
  f.Field("pixelsPerUnit", pixelsPerUnit);
  f.Field("realTime", realTime);
  f.Operation("Burst", [this] { Burst(); });
}

void ParticleEmitter::OnEnable() {
  // Thrown on the first frame it runs, once the object stands where it was put.
  burstPending_ = burstOnEnable;
}

void ParticleEmitter::OnDisable() {
  // Switched off, whatever was in the air is gone; switched on again it starts clean.
  particles_.clear();
  // The fraction of a particle still owed is dropped too. Draw then finds an empty list and
  // switches off every sprite in the pool.
  pending_ = 0.0f;
  Draw();
}

void ParticleEmitter::Emit(int count) { EmitAt(GetTransform().Position().xy(), count); }

void ParticleEmitter::EmitAt(Vector2 place, int count) {
  for (int i = 0; i < count && AliveCount() < maxParticles; ++i) Spawn(place);
  Draw();
}

void ParticleEmitter::Spawn(Vector2 at) {
  Random& random = GetRandom();
  Particle p;
  float spawnAngle = random.Real(0.0f, 360.0f) * kDegreesToRadians;
  // The square root spreads evenly drawn values over the disc's area: a quarter of them land
  // within half the radius. Without it they would crowd the middle.
  float spawnDistance = spawnRadius * std::sqrt(random.Value());
  p.position = {at.x + std::cos(spawnAngle) * spawnDistance, at.y + std::sin(spawnAngle) * spawnDistance};
  // Half the spread falls on either side: direction 90 with spread 60 gives 60 to 120 degrees.
  float direction = (directionDegrees + random.Real(-0.5f, 0.5f) * spreadDegrees) * kDegreesToRadians;
  float speed = random.Real(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
  p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
  // Jitter only shortens a life: lifetime 2, jitter 0.25 and a draw of 0.5 give 1.75. The floor
  // keeps Draw from dividing by zero.
  p.lifetime = std::max(1e-3f, lifetime * (1.0f - std::clamp(lifetimeJitter, 0.0f, 1.0f) * random.Value()));
  p.angle = random.Real(0.0f, 360.0f);
  p.spin = random.Real(std::min(spinMin, spinMax), std::max(spinMin, spinMax));
  particles_.push_back(p);
}

void ParticleEmitter::Update() {
  float dt = realTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
  // The living move before new ones are added, so a newcomer is first drawn at age 0 where it was
  // spawned.
  Advance(dt);
  if (burstPending_) {
    burstPending_ = false;
    for (int i = 0; i < burstCount && AliveCount() < maxParticles; ++i) Spawn(GetTransform().Position().xy());
  }
  if (emitting && rate > 0.0f && dt > 0.0f) {
    // Fractions carry over between frames: at rate 30 and 0.02 seconds the first frame gathers 0.6
    // and spawns none, the second reaches 1.2, spawns one and keeps 0.2. The tolerance lets a sum
    // that rounding left just short of a whole number count as reached.
    pending_ += rate * dt;
    int due = static_cast<int>(pending_ + static_cast<float>(Time::kTolerance));
    // All that were due are taken off, even those the cap refuses, so no backlog bursts out once
    // there is room.
    pending_ -= static_cast<float>(due);
    for (int i = 0; i < due && AliveCount() < maxParticles; ++i) Spawn(GetTransform().Position().xy());
  }
  Draw();
}

void ParticleEmitter::Advance(float dt) {
  if (dt <= 0.0f) return;
  // Drag 2 over 0.1 seconds keeps 0.8 of the velocity. The floor at zero stops a long frame from
  // reversing the motion.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = {(p.velocity.x + gravity.x * dt) * keep, (p.velocity.y + gravity.y * dt) * keep};
    p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    p.angle += p.spin * dt;
  }
  // A particle is gone once it has lived its whole lifetime.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - static_cast<float>(Time::kTolerance); });
}

Color ParticleEmitter::ColorAt(float ageFraction) const {
  return Color::Lerp(startColor, endColor, std::clamp(ageFraction, 0.0f, 1.0f));
}

float ParticleEmitter::ScaleAt(float ageFraction) const {
  float t = std::clamp(ageFraction, 0.0f, 1.0f);
  return startScale + (endScale - startScale) * t;
}

void ParticleEmitter::EnsurePool() {
  // The pool is built once, at the first draw with a living particle, and takes its size, picture
  // and sorting order from the fields as they stand then.
  if (!pool_.empty() || particles_.empty() || maxParticles <= 0) return;
  pool_.reserve(static_cast<size_t>(maxParticles));
  for (int i = 0; i < maxParticles; ++i) {
    SceneObject* child = GetScene().CreateObject("Particle", &GetTransform());
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->SetSprite(picture.path);
    sprite->sortingOrder = sortingOrder;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->SetEnabled(false);
    pool_.push_back(sprite);
  }
}

void ParticleEmitter::Draw() {
  EnsurePool();
  // Sprite i shows particle i. Removing a dead particle shifts later ones down, so a sprite may
  // change particles between draws, and its place, turn, scale and colour are all written again
  // each time.
  for (size_t i = 0; i < pool_.size(); ++i) {
    SpriteRenderer* sprite = pool_[i];
    bool alive = i < particles_.size();
    sprite->SetEnabled(alive);
    if (!alive) continue;
    const Particle& p = particles_[i];
    float t = p.age / p.lifetime;
    Transform& place = sprite->GetTransform();
    place.SetPosition({p.position.x, p.position.y, GetTransform().Position().z});
    place.SetRotation(Quaternion::EulerZ(p.angle));
    float s = ScaleAt(t);
    place.SetLocalScale({s, s, 1.0f});
    sprite->SetColor(ColorAt(t));
  }
}

} // namespace eng
