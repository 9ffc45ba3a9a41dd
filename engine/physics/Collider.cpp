#include "engine/physics/Collider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsRanges.h"

namespace eng {

void Collider::Fields(FieldVisitor& f) {
  f.Field("isTrigger", isTrigger_);
  f.Field("offset", offset_, PhysicsRanges::kOffset);
}

Collider::~Collider() {
  PhysicsWorld* world = World();
  if (!world) return;
  if (handle_.Valid()) world->ForgetCollider(handle_);
  // Gone while its last exits were being handed out (a handler replaced the scene): they stop.
  else world->DropEventsOf(*this);
}

PhysicsWorld* Collider::World() const { return Attached() ? GetScene().GetPhysicsWorld() : nullptr; }

void Collider::OnEnable() {
  if (PhysicsWorld* world = World(); world && !handle_.Valid()) handle_ = world->AddCollider(*this);
}

void Collider::OnDisable() {
  PhysicsWorld* world = handle_.Valid() ? World() : nullptr;
  if (!world) return;
  // Handlers of the exits may enable it again: it has left before they run.
  PhysicsHandle leaving = handle_;
  handle_ = {};
  world->RemoveCollider(leaving);
}

RigidBody* Collider::AttachedRigidBody() const {
  PhysicsWorld* world = handle_.Valid() ? World() : nullptr;
  return world ? world->AttachedBodyOf(handle_) : nullptr;
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

b2Fixture* Collider::Fixture() const {
  PhysicsWorld* world = handle_.Valid() ? World() : nullptr;
  return world ? world->FixtureOf(handle_) : nullptr;
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* world = handle_.Valid() ? World() : nullptr) world->ColliderChanged(handle_);
}

} // namespace eng
