#include "engine/physics/MoveSweeper.h"

#include <algorithm>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <vector>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"

namespace eng {
namespace {

constexpr int kSlides = 3;
// Closer than this, an obstacle is being touched: the move slides along it instead of into it.
constexpr float kTouching = 2.0f * b2_linearSlop;
// Boxes further apart than this hold shapes that neither touch nor meet on the way: the distance
// and cast tests of such a pair are left out, as they find nothing.
constexpr float kApart = kTouching + 2.0f * b2_linearSlop;

ColliderRecord* RecordOf(b2Fixture* fixture) { return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer); }

// Solids that stop a swept body: anything the solver would not push out of its way.
bool Stops(const ColliderRecord& mover, const ColliderRecord& other) {
  if (other.trigger || other.body == mover.body || !((mover.layerMask >> other.layer) & 1u)) return false;
  if (other.body->GetType() != b2_dynamicBody) return true;
  return other.rigid && other.rigid->rigid->Constraints() == RigidBodyConstraints::FreezeAll;
}

// How deep a shape can sink into a wall before its centre is inside it.
float InnerRadius(const b2Shape& shape) {
  if (shape.GetType() == b2Shape::e_circle) return shape.m_radius;
  if (shape.GetType() != b2Shape::e_polygon) return 0.0f;
  auto& polygon = static_cast<const b2PolygonShape&>(shape);
  float inner = 1e30f;
  for (int i = 0; i < polygon.m_count; ++i)
    inner = std::min(inner, b2Dot(polygon.m_normals[i], polygon.m_centroid - polygon.m_vertices[i]));
  return inner;
}

// One of the body's solid shapes and an obstacle near its path.
struct Pair {
  const b2Shape* mover;
  const b2Fixture* obstacle;
};

class Gather : public b2QueryCallback {
public:
  Gather(const ColliderRecord& mover, std::vector<Pair>& out) : mover_(mover), out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderRecord* other = RecordOf(fixture);
    if (other && Stops(mover_, *other)) out_.push_back({mover_.fixture->GetShape(), fixture});
    return true;
  }

private:
  const ColliderRecord& mover_;
  std::vector<Pair>& out_;
};

// The unit normal from a touched obstacle towards the mover; zero when apart or sunk in.
b2Vec2 TouchNormal(const Pair& pair, const b2Transform& at) {
  b2DistanceInput input;
  input.proxyA.Set(pair.obstacle->GetShape(), 0);
  input.proxyB.Set(pair.mover, 0);
  input.transformA = pair.obstacle->GetBody()->GetTransform();
  input.transformB = at;
  input.useRadii = false; // the core shapes: their witness points give the direction
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  b2Vec2 n = output.pointB - output.pointA;
  float reach = pair.obstacle->GetShape()->m_radius + pair.mover->m_radius + kTouching;
  if (output.distance > reach || n.LengthSquared() < b2_epsilon * b2_epsilon) return {0.0f, 0.0f};
  n.Normalize();
  return n;
}

// The fraction of the translation at which the mover first meets the obstacle (1 when never), and
// the obstacle's normal there, towards the mover.
float CastFraction(const Pair& pair, const b2Transform& at, b2Vec2 translation, b2Vec2& normal) {
  b2ShapeCastInput input;
  input.proxyA.Set(pair.obstacle->GetShape(), 0);
  input.proxyB.Set(pair.mover, 0);
  input.transformA = pair.obstacle->GetBody()->GetTransform();
  input.transformB = at;
  input.translationB = translation;
  b2ShapeCastOutput output;
  // No hit also when the two already touch or overlap: touching ones were slid along, and the
  // solver separates overlapping ones.
  if (!b2ShapeCast(&output, &input)) return 1.0f;
  // A graze along a face it already touches is no hit.
  if (b2Dot(output.normal, translation) >= -1e-4f * translation.Length()) return 1.0f;
  normal = output.normal;
  return output.lambda;
}

// How far apart two boxes are along the axis that separates them most (negative when they overlap).
float Gap(const b2AABB& a, const b2AABB& b) {
  b2Vec2 apart = b2Max(a.lowerBound - b.upperBound, b.lowerBound - a.upperBound);
  return std::max(apart.x, apart.y);
}

b2AABB BoxOf(const b2Shape& shape, const b2Transform& at) {
  b2AABB box;
  shape.ComputeAABB(&box, at, 0);
  return box;
}

void RemoveInto(b2Vec2& move, b2Vec2 normal) {
  float into = b2Dot(move, normal);
  if (into < 0.0f) move -= into * normal;
}

} // namespace

bool MoveSweeper::NeedsSweep(const BodyRecord& body, float moveLength) {
  if (moveLength <= 0.0f || moveLength > kLongestSweptMove) return false;
  for (const ColliderRecord* c : body.colliders)
    if (c->fixture && !c->trigger && moveLength > 0.5f * InnerRadius(*c->fixture->GetShape())) return true;
  return false;
}

b2Vec2 MoveSweeper::End(const BodyRecord& body, b2Vec2 from, b2Vec2 to, float angle) const {
  static thread_local std::vector<Pair> pairs;
  pairs.clear();
  b2Transform start(from, b2Rot(angle)), end(to, b2Rot(angle));
  for (const ColliderRecord* c : body.colliders) {
    if (!c->fixture || c->trigger) continue;
    b2AABB box, last;
    c->fixture->GetShape()->ComputeAABB(&box, start, 0);
    c->fixture->GetShape()->ComputeAABB(&last, end, 0);
    box.Combine(last);
    Gather gather(*c, pairs);
    world_.QueryAABB(&gather, box);
  }
  static thread_local std::vector<b2Vec2> touched;
  b2Vec2 left = to - from;
  for (int slide = 0; slide < kSlides && left.LengthSquared() > b2_epsilon; ++slide) {
    b2Transform at(from, b2Rot(angle));
    // What it touches where it stands, taken off the move twice (a corner's second face).
    touched.clear();
    for (const Pair& p : pairs)
      if (Gap(BoxOf(*p.mover, at), p.obstacle->GetAABB(0)) <= kApart)
        if (b2Vec2 n = TouchNormal(p, at); n.x != 0.0f || n.y != 0.0f) touched.push_back(n);
    for (int pass = 0; pass < 2; ++pass)
      for (b2Vec2 n : touched) RemoveInto(left, n);
    float first = 1.0f;
    b2Vec2 normal{0.0f, 0.0f};
    b2Transform past(from + left, b2Rot(angle));
    for (const Pair& p : pairs) {
      b2AABB path = BoxOf(*p.mover, at);
      path.Combine(BoxOf(*p.mover, past));
      if (Gap(path, p.obstacle->GetAABB(0)) > kApart) continue;
      b2Vec2 n{0.0f, 0.0f};
      float f = CastFraction(p, at, left, n);
      if (f < first) {
        first = f;
        normal = n;
      }
    }
    from += first * left;
    if (first >= 1.0f) break;
    left = (1.0f - first) * left;
    RemoveInto(left, normal);
  }
  return from;
}

} // namespace eng
