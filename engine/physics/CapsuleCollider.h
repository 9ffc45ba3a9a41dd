#pragma once
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"

namespace eng {

enum class CapsuleDirection { Vertical, Horizontal };

// A rounded rectangle of the given size: the shorter side is the diameter of its two end caps,
// which lie along the direction. The caps are polygons of a few vertices (Box2D shapes have at most
// eight), so a capsule is very slightly smaller than its exact outline.
class CapsuleCollider : public Collider {
public:
  void Fields(FieldVisitor& f) override;
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);
  CapsuleDirection Direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);
  void BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const override;

private:
  Vector2 size_{0.5f, 1.0f};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

} // namespace eng

ENG_ENUM_NAMES(eng::CapsuleDirection, "Vertical", "Horizontal");
