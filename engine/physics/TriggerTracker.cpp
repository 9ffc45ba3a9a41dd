#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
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

bool Pairable(const ColliderRecord& trigger, const ColliderRecord& other) {
  if (&other == &trigger || other.body == trigger.body) return false;
  if (!trigger.rigid && !other.rigid) return false;
  // Two triggers find each other twice: the lower id keeps the pair.
  if (other.trigger && other.id < trigger.id) return false;
  return (trigger.layerMask >> other.layer) & 1u;
}

class OverlapQuery : public b2QueryCallback {
public:
  OverlapQuery(ColliderRecord& trigger, std::vector<ColliderRecord*>& found) : trigger_(trigger), found_(found) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderRecord* other = RecordOf(fixture);
    if (other && Pairable(trigger_, *other) &&
        b2TestOverlap(trigger_.fixture->GetShape(), 0, fixture->GetShape(), 0, trigger_.body->GetTransform(),
                      other->body->GetTransform()))
      found_.push_back(other);
    return true;
  }

private:
  ColliderRecord& trigger_;
  std::vector<ColliderRecord*>& found_;
};

} // namespace

void TriggerTracker::Collect(b2World& world, ColliderRecord& trigger) {
  static thread_local std::vector<ColliderRecord*> found;
  found.clear();
  OverlapQuery query(trigger, found);
  world.QueryAABB(&query, trigger.fixture->GetAABB(0));
  for (ColliderRecord* other : found) {
    ColliderRecord* a = trigger.id < other->id ? &trigger : other;
    ColliderRecord* b = a == &trigger ? other : &trigger;
    next_.push_back({(uint64_t(a->id) << 32) | b->id, a, b});
  }
}

void TriggerTracker::Update(b2World& world, const std::vector<ColliderRecord*>& colliders, std::vector<ContactEvent>& out) {
  next_.clear();
  for (ColliderRecord* r : colliders)
    if (r->trigger && r->fixture) Collect(world, *r);
  std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // A pair found from both of its triggers' sides is the same pair.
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
