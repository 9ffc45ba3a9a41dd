#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A circle around the offset; the larger of the object's x and y scales multiplies the radius.
class CircleCollider : public Collider {
public:
  void Fields(FieldVisitor& f) override;
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  void BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const override;

private:
  float radius_ = 0.5f;
};

} // namespace eng
