/*
 * Gives the physics world a circular shape: BuildGeometry passes the offset and radius to
 * ColliderGeometry, which applies scale and a minimum size.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsRanges.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/ColliderGeometry.h"

namespace eng {

ENG_REGISTER_COMPONENT(CircleCollider);

void CircleCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f.Field("radius", radius_, PhysicsRanges::kExtent);
}

void CircleCollider::SetRadius(float radius) {
  // Setting the same radius again returns here, so it causes no rebuild.
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider::BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const {
  out.SetCircle(frame, Offset(), radius_);
}

} // namespace eng
