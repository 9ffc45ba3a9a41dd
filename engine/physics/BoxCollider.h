#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A rectangle of the given size (before the object's scale) around the offset.
class BoxCollider : public Collider {
public:
  void Fields(FieldVisitor& f) override;
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);
  void BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const override;

private:
  Vector2 size_{1.0f, 1.0f};
};

} // namespace eng
