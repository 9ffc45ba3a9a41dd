/*
 * Passes a component's settings, velocities and forces on to its Box2D body. It joins the scene's
 * physics world when enabled and leaves it when disabled or destroyed. Setters store their value
 * first and touch Box2D only if there is a body, so they also work while the component takes no
 * part; forces and torques are not stored and are lost without one.
 */
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"

#include <box2d/b2_body.h>
#include <numbers>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsRanges.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER_COMPONENT(RigidBody);

namespace {
// Degrees in one radian: multiply when reading from Box2D, divide when writing to it.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace

void RigidBody::Fields(FieldVisitor& f) {
  f.Field("bodyType", bodyType_);
  f.Field("constraints", constraints_);
  f.Field("mass", mass_, PhysicsRanges::kMass);
  f.Field("linearDamping", linearDamping_, PhysicsRanges::kDamping);
  f.Field("angularDamping", angularDamping_, PhysicsRanges::kDamping);
}

RigidBody::~RigidBody() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* world = GetScene().GetPhysicsWorld()) world->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::SetBodyType(RigidBodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(Box2DType(type));
  // Must come after SetType, which makes Box2D recompute the body's mass from its fixtures.
  world_->BodyMassChanged(*this);
}

// Box2D keeps every contact when only the rotation lock or the mass changes, so switching
// constraints never ends or starts one.
void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  if (!body_) return;
  // FreezeRotation and FreezeAll both lock rotation, which is why AddTorque refuses under either
  // while AddForce refuses only under FreezeAll.
  body_->SetFixedRotation(constraints != RigidBodyConstraints::None);
  if (constraints == RigidBodyConstraints::FreezeAll) {
    body_->SetLinearVelocity({0.0f, 0.0f});
    body_->SetAngularVelocity(0.0f);
  }
  // The solver skips sleeping bodies, so one that dozed off while frozen would otherwise stay put
  // after its release.
  body_->SetAwake(true);
  world_->BodyMassChanged(*this);
}

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  if (world_) world_->BodyMassChanged(*this);
}

void RigidBody::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
  angularDamping_ = damping;
  if (body_) body_->SetAngularDamping(damping);
}

// With a body this is the solver's current velocity; without one it is the last value given to
// SetVelocity, not the speed the body had reached.
Vector2 RigidBody::Velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegrees : angularVelocity_; }

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  // 90 degrees per second reaches Box2D as about 1.57 radians per second.
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void RigidBody::AddForce(Vector2 force, ForceMode mode) {
  if (!body_ || constraints_ == RigidBodyConstraints::FreezeAll) return;
  // An impulse is divided by the mass at once: 10 on a body just set from mass 1 to 2 must add 5
  // units per second, not 10.
  world_->SettleMass(*this); // a mass set this frame counts
  if (mode == ForceMode::Force) body_->ApplyForceToCenter({force.x, force.y}, true);
  else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
  if (!body_ || constraints_ != RigidBodyConstraints::None) return;
  world_->SettleMass(*this);
  if (mode == ForceMode::Force) body_->ApplyTorque(torque, true);
  else body_->ApplyAngularImpulse(torque, true);
}

} // namespace eng
