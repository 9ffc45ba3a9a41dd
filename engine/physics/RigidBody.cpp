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
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace

void RigidBody::Fields(FieldVisitor& f) {
  f.Field("bodyType", bodyType_);
  f.Field("constraints", constraints_);
  f.Field("mass", mass_, PhysicsRanges::kMass);
  f.Field("linearDamping", linearDamping_, PhysicsRanges::kDamping);
  f.Field("angularDamping", angularDamping_, PhysicsRanges::kDamping);
}

RigidBody::~RigidBody() { LeaveWorld(); }

PhysicsWorld* RigidBody::World() const { return Attached() ? GetScene().GetPhysicsWorld() : nullptr; }

b2Body* RigidBody::Body() const {
  PhysicsWorld* world = handle_.Valid() ? World() : nullptr;
  return world ? world->BodyOf(handle_) : nullptr;
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* world = World(); world && !handle_.Valid()) handle_ = world->AddBody(*this);
}

void RigidBody::OnDisable() { LeaveWorld(); }

// The velocity is kept for when the body joins again.
void RigidBody::LeaveWorld() {
  PhysicsWorld* world = handle_.Valid() ? World() : nullptr;
  if (!world) return;
  if (b2Body* body = world->BodyOf(handle_)) {
    velocity_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    angularVelocity_ = body->GetAngularVelocity() * kDegrees;
  }
  PhysicsHandle leaving = handle_;
  handle_ = {};
  world->RemoveBody(leaving);
}

void RigidBody::SetBodyType(RigidBodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  b2Body* body = Body();
  if (!body) return;
  body->SetType(Box2DType(type));
  World()->BodyMassChanged(handle_);
}

// Box2D keeps every contact when only the rotation lock or the mass changes, so switching
// constraints never ends or starts one.
void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  b2Body* body = Body();
  if (!body) return;
  body->SetFixedRotation(constraints != RigidBodyConstraints::None);
  if (constraints == RigidBodyConstraints::FreezeAll) {
    body->SetLinearVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
  body->SetAwake(true);
  World()->BodyMassChanged(handle_);
}

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  if (PhysicsWorld* world = handle_.Valid() ? World() : nullptr) world->BodyMassChanged(handle_);
}

void RigidBody::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (b2Body* body = Body()) body->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
  angularDamping_ = damping;
  if (b2Body* body = Body()) body->SetAngularDamping(damping);
}

Vector2 RigidBody::Velocity() const {
  b2Body* body = Body();
  if (!body) return velocity_;
  b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (b2Body* body = Body()) body->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody::AngularVelocity() const {
  b2Body* body = Body();
  return body ? body->GetAngularVelocity() * kDegrees : angularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (b2Body* body = Body()) body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void RigidBody::AddForce(Vector2 force, ForceMode mode) {
  b2Body* body = Body();
  if (!body || constraints_ == RigidBodyConstraints::FreezeAll) return;
  World()->SettleMass(handle_); // a mass set this frame counts
  if (mode == ForceMode::Force) body->ApplyForceToCenter({force.x, force.y}, true);
  else body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
  b2Body* body = Body();
  if (!body || constraints_ != RigidBodyConstraints::None) return;
  World()->SettleMass(handle_);
  if (mode == ForceMode::Force) body->ApplyTorque(torque, true);
  else body->ApplyAngularImpulse(torque, true);
}

} // namespace eng
