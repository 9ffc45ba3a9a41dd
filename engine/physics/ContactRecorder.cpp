/*
 * Collects the solid contacts that begin while Box2D steps, so that no game code runs inside the
 * solver. ShouldCollide filters fixture pairs, BeginContact copies what an event needs into
 * begun_, and TakeBegun sorts and empties that list.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"

namespace eng {
namespace {
ColliderRecord* RecordOf(b2Fixture* fixture) { return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer); }
Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }
} // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (a->IsSensor() || b->IsSensor()) return false;
  ColliderRecord* ra = RecordOf(a);
  ColliderRecord* rb = RecordOf(b);
  return ra && rb && ((ra->layerMask >> rb->layer) & 1u);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderRecord* ra = RecordOf(fa);
  ColliderRecord* rb = RecordOf(fb);
  if (!ra || !rb || fa->IsSensor() || fb->IsSensor()) return;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  // Without a manifold point the first fixture's body position stands in.
  b2Vec2 point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetPosition();
  b2Vec2 normal = manifold.normal; // from a towards b
  // Side a must be the lower id: for ids 7 and 3 the fixtures and records swap, and the normal
  // flips to keep pointing from a to b.
  if (rb->id < ra->id) {
    std::swap(fa, fb);
    std::swap(ra, rb);
    normal = -normal;
  }
  ContactEvent e;
  e.kind = ContactKind::CollisionEnter;
  e.a = ra->collider;
  e.b = rb->collider;
  e.bodyA = ra->rigid ? ra->rigid->rigid : nullptr;
  e.bodyB = rb->rigid ? rb->rigid->rigid : nullptr;
  e.point = ToVector(point);
  e.normal = ToVector(normal);
  // Velocity at the contact point, so a body's spin counts too.
  e.velocityA = ToVector(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
  e.velocityB = ToVector(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
  begun_.push_back({(uint64_t(ra->id) << 32) | rb->id, e});
}

void ContactRecorder::TakeBegun(std::vector<ContactEvent>& out) {
  // Ids 3 and 7 sort before 4 and 5, as the lower id fills the high half; equal keys keep the
  // order in which they began.
  std::stable_sort(begun_.begin(), begun_.end(), [](const Begun& x, const Begun& y) { return x.key < y.key; });
  for (const Begun& b : begun_) out.push_back(b.event);
  begun_.clear();
}

} // namespace eng
