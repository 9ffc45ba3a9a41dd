#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Vector2.h"

namespace eng {

// Where a collider sits in its body's space: the position and turn of its object relative to the
// body, and the object's world scale.
struct ColliderFrame {
  Vector2 position;
  float angle = 0.0f; // radians
  Vector2 scale{1.0f, 1.0f};

  // A point of the collider's object space in body space.
  Vector2 ToBody(Vector2 local) const;
  bool operator==(const ColliderFrame&) const = default;
};

// A collider's Box2D shape: a circle or a convex polygon.
struct ColliderGeometry {
  bool isCircle = false;
  b2CircleShape circle;
  b2PolygonShape polygon;

  const b2Shape& Shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : polygon; }
  // A polygon from points in the collider's object space (at least three, convex).
  void SetPolygon(const ColliderFrame& frame, const Vector2* points, int count);
  void SetCircle(const ColliderFrame& frame, Vector2 center, float radius);
};

} // namespace eng
