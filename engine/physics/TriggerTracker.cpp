#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"

namespace eng {
namespace {

ContactEvent TriggerEvent(ContactKind kind, const ColliderRecord& a, const ColliderRecord& b) {
  ContactEvent e;
  e.kind = kind;
  e.a = a.collider;
  e.b = b.collider;
  e.bodyA = a.rigid ? a.rigid->rigid : nullptr;
  e.bodyB = b.rigid ? b.rigid->rigid : nullptr;
  return e;
}

ColliderRecord* RecordOf(b2Fixture* fixture) { return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer); }

// One of them a trigger, one on a rigid body, on different bodies, on layers that meet.
bool Pairable(const ColliderRecord& mover, const ColliderRecord& other) {
  if (&other == &mover || other.body == mover.body) return false;
  if (!mover.trigger && !other.trigger) return false;
  if (!mover.rigid && !other.rigid) return false;
  // The trigger's layer mask decides (of two triggers, the one that joined first).
  bool moverDecides = mover.trigger && (!other.trigger || mover.id < other.id);
  const ColliderRecord& decider = moverDecides ? mover : other;
  const ColliderRecord& met = moverDecides ? other : mover;
  return (decider.layerMask >> met.layer) & 1u;
}

// Whether two shapes overlap. A circle against a circle or a polygon (the game's triggers and what
// moves through them) is the cheap separating-axis test Box2D's own contacts use; the rest go
// through the general distance test.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  b2Shape::Type ta = a.GetType(), tb = b.GetType();
  b2Manifold manifold;
  if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
    b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(&a), xa, static_cast<const b2CircleShape*>(&b), xb);
    return manifold.pointCount > 0;
  }
  if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&a), xa, static_cast<const b2CircleShape*>(&b), xb);
    return manifold.pointCount > 0;
  }
  if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&b), xb, static_cast<const b2CircleShape*>(&a), xa);
    return manifold.pointCount > 0;
  }
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

class OverlapQuery : public b2QueryCallback {
public:
  OverlapQuery(ColliderRecord& mover, std::vector<ColliderRecord*>& found) : mover_(mover), found_(found) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderRecord* other = RecordOf(fixture);
    if (other && Pairable(mover_, *other) &&
        ShapesOverlap(*mover_.fixture->GetShape(), mover_.body->GetTransform(), *fixture->GetShape(),
                      other->body->GetTransform()))
      found_.push_back(other);
    return true;
  }

private:
  ColliderRecord& mover_;
  std::vector<ColliderRecord*>& found_;
};

} // namespace

void TriggerTracker::Collect(b2World& world, const GroundTriggers& ground, ColliderRecord& mover) {
  found_.clear();
  OverlapQuery query(mover, found_);
  const b2AABB& box = mover.groundProxy >= 0 ? ground.Box(mover.groundProxy) : mover.fixture->GetAABB(0);
  world.QueryAABB(&query, box);
  ground.Query(query, box);
  for (ColliderRecord* other : found_) {
    ColliderRecord* a = mover.id < other->id ? &mover : other;
    ColliderRecord* b = a == &mover ? other : &mover;
    next_.push_back({(uint64_t(a->id) << 32) | b->id, a, b});
  }
}

void TriggerTracker::Update(b2World& world, const GroundTriggers& ground, const std::vector<ColliderRecord*>& moved,
                            uint64_t step, std::vector<ContactEvent>& out) {
  next_.clear();
  for (const Pair& p : current_)
    if (p.a->touchedStep != step && p.b->touchedStep != step) next_.push_back(p);
  for (ColliderRecord* r : moved)
    if (r->fixture) Collect(world, ground, *r);
  std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // A pair found from both of its sides (both moved) is the same pair.
  next_.erase(std::unique(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              next_.end());

  enters_.clear();
  stays_.clear();
  size_t i = 0, j = 0;
  while (i < current_.size() || j < next_.size()) {
    if (j == next_.size() || (i < current_.size() && current_[i].key < next_[j].key)) {
      out.push_back(TriggerEvent(ContactKind::TriggerExit, *current_[i].a, *current_[i].b));
      ++i;
    } else if (i == current_.size() || next_[j].key < current_[i].key) {
      enters_.push_back(TriggerEvent(ContactKind::TriggerEnter, *next_[j].a, *next_[j].b));
      ++j;
    } else {
      stays_.push_back(TriggerEvent(ContactKind::TriggerStay, *next_[j].a, *next_[j].b));
      ++i;
      ++j;
    }
  }
  out.insert(out.end(), enters_.begin(), enters_.end());
  out.insert(out.end(), stays_.begin(), stays_.end());
  current_.swap(next_);
}

void TriggerTracker::Forget(const ColliderRecord& record, std::vector<ContactEvent>& out) {
  std::erase_if(current_, [&](const Pair& p) {
    if (p.a != &record && p.b != &record) return false;
    out.push_back(TriggerEvent(ContactKind::TriggerExit, *p.a, *p.b));
    return true;
  });
}

} // namespace eng
