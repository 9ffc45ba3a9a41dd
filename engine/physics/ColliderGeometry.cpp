/*
 * Turns a collider's sizes into Box2D shapes in the space of its body. ToBody places single
 * points, and SetPolygon and SetCircle build on it, each setting isCircle so that Shape() picks
 * the member just filled.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Box2D cannot build shapes thinner than this; a collider shrunk to nothing keeps a sliver.
constexpr float kSmallest = 2.0f * b2_linearSlop;
} // namespace

Vector2 ColliderFrame::ToBody(Vector2 local) const {
  float c = std::cos(angle), s = std::sin(angle);
  // Scale comes first, then the turn, then the shift: (1, 0) with scale (2, 1), a quarter turn and
  // position (3, 0) lands on (3, 2).
  Vector2 scaled{local.x * scale.x, local.y * scale.y};
  return {position.x + c * scaled.x - s * scaled.y, position.y + s * scaled.x + c * scaled.y};
}

void ColliderGeometry::SetPolygon(const ColliderFrame& frame, const Vector2* points, int count) {
  isCircle = false;
  b2Vec2 vertices[b2_maxPolygonVertices];
  count = std::min(count, static_cast<int>(b2_maxPolygonVertices));
  // Starts inside out, so the first point sets both corners; with no points the extent stays
  // negative and the sliver branch is taken.
  b2Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  for (int i = 0; i < count; ++i) {
    Vector2 p = frame.ToBody(points[i]);
    vertices[i] = {p.x, p.y};
    low = b2Min(low, vertices[i]);
    high = b2Max(high, vertices[i]);
  }
  b2Vec2 extent = high - low;
  if (count < 3 || extent.x < kSmallest || extent.y < kSmallest) {
    // Flat or empty: a sliver box where the shape would be.
    b2Vec2 center = 0.5f * (low + high);
    polygon.SetAsBox(std::max(extent.x, kSmallest) * 0.5f, std::max(extent.y, kSmallest) * 0.5f, center, 0.0f);
    return;
  }
  polygon.Set(vertices, count);
}

void ColliderGeometry::SetCircle(const ColliderFrame& frame, Vector2 center, float radius) {
  isCircle = true;
  Vector2 p = frame.ToBody(center);
  circle.m_p = {p.x, p.y};
  // The absolute value keeps mirrored objects valid: radius 0.5 under scale (-2, 1) gives 1.
  float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  circle.m_radius = std::max(std::fabs(radius) * scale, kSmallest);
}

} // namespace eng
