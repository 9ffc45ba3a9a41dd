/*
 * Ties a collider component to its scene's physics world. Enabling adds it there and disabling
 * takes it out. The setters store a value and then report through ShapeChanged, which does nothing
 * while world_ is null.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsRanges.h"

namespace eng {

void Collider::Fields(FieldVisitor& f) {
  f.Field("isTrigger", isTrigger_);
  f.Field("offset", offset_, PhysicsRanges::kOffset);
}

Collider::~Collider() {
  // With world_ already null only events can still point here; they are dropped before the memory
  // goes.
  if (world_) world_->ForgetCollider(*this);
  // Gone while its last exits were being handed out (a handler replaced the scene): they stop.
  else if (PhysicsWorld* world = Attached() ? GetScene().GetPhysicsWorld() : nullptr) world->DropEventsOf(*this);
}

void Collider::OnEnable() {
  // In a scene without a physics world the collider is enabled but joins nothing.
  if (PhysicsWorld* world = GetScene().GetPhysicsWorld()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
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

b2Fixture* Collider::Fixture() const { return record_ ? record_->fixture : nullptr; }

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

} // namespace eng
