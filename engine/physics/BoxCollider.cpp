/*
 * Describes a rectangle to the physics code as a four-corner polygon around the offset. Setting a
 * different size calls ShapeChanged; setting the same one does nothing.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsRanges.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/ColliderGeometry.h"

namespace eng {

ENG_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f.Field("size", size_, PhysicsRanges::kExtent);
}

void BoxCollider::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const {
  Vector2 h = size_ * 0.5f, o = Offset();
  // Size (2, 1) with offset (3, 0) gives corners from (2, -0.5) to (4, 0.5).
  Vector2 corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  out.SetPolygon(frame, corners, 4);
}

} // namespace eng
