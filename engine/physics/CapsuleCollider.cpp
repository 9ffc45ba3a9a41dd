/*
 * Builds a capsule as an eight-point polygon, or as a circle when it is no longer than wide.
 * Changes of size or direction call ShapeChanged only if the value differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsRanges.h"
#include "engine/physics/ColliderGeometry.h"

namespace eng {

ENG_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f.Field("size", size_, PhysicsRanges::kExtent);
  f.Field("direction", direction_);
}

void CapsuleCollider::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const {
  bool vertical = direction_ == CapsuleDirection::Vertical;
  float along = std::fabs(vertical ? size_.y : size_.x);
  float across = std::fabs(vertical ? size_.x : size_.y);
  float radius = across * 0.5f;
  // At equal sides reach would be 0 and the ends of the two caps would fall on the same points.
  if (along <= across) {
    // As short as it is wide: a circle.
    out.SetCircle(frame, Offset(), radius);
    return;
  }
  // Two caps of four vertices each: at 0, 60, 120 and 180 degrees around each end's centre.
  float reach = along * 0.5f - radius;
  Vector2 points[8];
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
    Vector2 top{std::cos(a) * radius, reach + std::sin(a) * radius};
    // The bottom cap is the top one turned by 180 degrees, which keeps the points in order around
    // the outline. Size (0.5, 1) gives radius 0.25 and reach 0.25, so the top cap runs from (0.25,
    // 0.25) to (-0.25, 0.25).
    Vector2 bottom{-top.x, -top.y};
    // A quarter turn, not a swap of x and y, which would reverse the winding.
    points[i] = vertical ? top : Vector2{top.y, -top.x};
    points[i + 4] = vertical ? bottom : Vector2{bottom.y, -bottom.x};
  }
  for (Vector2& p : points) p += Offset();
  out.SetPolygon(frame, points, 8);
}

} // namespace eng
