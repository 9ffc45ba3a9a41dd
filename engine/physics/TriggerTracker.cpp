#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <bit>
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

// One of them a trigger, one on a rigid body, on different bodies, on layers that meet. For
// records and for the sweep's copies of what pairing needs of them.
template <class Side> bool Pairable(const Side& mover, const Side& other) {
  if (other.body == mover.body) return false;
  if (!mover.trigger && !other.trigger) return false;
  if (!mover.rigid && !other.rigid) return false;
  // The trigger's layer mask decides (of two triggers, the one that joined first).
  bool moverDecides = mover.trigger && (!other.trigger || mover.id < other.id);
  const Side& decider = moverDecides ? mover : other;
  const Side& met = moverDecides ? other : mover;
  return (decider.layerMask >> met.layer) & 1u;
}

// Polygons closer than this (their skins touching) count as overlapping, as Box2D's overlap test
// counts them; the quick answers below keep this far from that line on either side, so that they
// never answer otherwise than the distance test would.
constexpr float kSureMargin = 0.02f;

// Whether a vertex of p lies inside q deeper than the margin: then the two surely overlap.
bool VertexDeepInside(const b2PolygonShape& p, const b2Transform& xp, const b2PolygonShape& q, const b2Transform& xq) {
  for (int i = 0; i < p.m_count; ++i) {
    b2Vec2 v = b2MulT(xq, b2Mul(xp, p.m_vertices[i]));
    bool inside = true;
    for (int j = 0; j < q.m_count && inside; ++j) inside = b2Dot(q.m_normals[j], v - q.m_vertices[j]) < -kSureMargin;
    if (inside) return true;
  }
  return false;
}

// Whether one of p's faces has all of q further out than both skins and the margin: then the two
// are surely apart.
bool FaceClearOf(const b2PolygonShape& p, const b2Transform& xp, const b2PolygonShape& q, const b2Transform& xq) {
  b2Vec2 inP[b2_maxPolygonVertices];
  for (int j = 0; j < q.m_count; ++j) inP[j] = b2MulT(xp, b2Mul(xq, q.m_vertices[j]));
  float clear = p.m_radius + q.m_radius + kSureMargin;
  for (int i = 0; i < p.m_count; ++i) {
    float nearest = b2_maxFloat;
    for (int j = 0; j < q.m_count; ++j) nearest = std::min(nearest, b2Dot(p.m_normals[i], inP[j] - p.m_vertices[i]));
    if (nearest > clear) return true;
  }
  return false;
}

// Whether two shapes overlap. A circle against a circle or a polygon (the game's triggers and what
// moves through them) is the cheap separating-axis test Box2D's own contacts use; two polygons
// (a cat's mouth in its own body, a box against a wall) that plainly overlap or are plainly apart
// are told by their faces and corners, and only the near cases go through the general distance test.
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
  if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
    auto& pa = static_cast<const b2PolygonShape&>(a);
    auto& pb = static_cast<const b2PolygonShape&>(b);
    if (VertexDeepInside(pa, xa, pb, xb) || VertexDeepInside(pb, xb, pa, xa)) return true;
    if (FaceClearOf(pa, xa, pb, xb) || FaceClearOf(pb, xb, pa, xa)) return false;
  }
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

// Boxes are widened by this much so that shapes which just touch (the overlap tests count those)
// always have boxes that meet, whatever the rounding.
constexpr float kBoxSlack = 2.0f * b2_linearSlop;
// How far around itself a collider on a body gathers its bodiless neighbours: it can move this
// far before it has to gather them again, and further ahead the way it last moved (so many steps
// of that move).
constexpr float kNeighbourReach = 0.5f;
constexpr float kStepsAhead = 4.0f;

b2AABB Widened(const b2AABB& box, float by) {
  b2AABB wide;
  wide.lowerBound = box.lowerBound - b2Vec2{by, by};
  wide.upperBound = box.upperBound + b2Vec2{by, by};
  return wide;
}

b2AABB BoxOf(const ColliderRecord& r) {
  b2AABB box;
  r.fixture->GetShape()->ComputeAABB(&box, r.body->GetTransform(), 0);
  return Widened(box, kBoxSlack);
}

bool Overlap(const ColliderRecord& mover, const ColliderRecord& other) {
  return ShapesOverlap(*mover.fixture->GetShape(), mover.body->GetTransform(), *other.fixture->GetShape(),
                       other.body->GetTransform());
}

// Bodiless colliders the mover may pair with, from the broad phase (walls) and the ground triggers.
class GatherNeighbours : public b2QueryCallback {
public:
  GatherNeighbours(const ColliderRecord& mover, StaticNeighbours& into) : mover_(mover), into_(into) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderRecord* other = RecordOf(fixture);
    if (other && !other->rigid && other->pairedAsStatic && Pairable(mover_, *other))
      into_.entries.push_back({other, other->pairBox});
    return true;
  }

private:
  const ColliderRecord& mover_;
  StaticNeighbours& into_;
};

} // namespace

void TriggerTracker::DropNeighbours(ColliderRecord& r) {
  if (!r.neighbours.valid) return;
  r.neighbours.valid = false;
  size_t at = r.neighbours.holderIndex;
  neighbourHolders_[at] = neighbourHolders_.back();
  neighbourHolders_[at]->neighbours.holderIndex = at;
  neighbourHolders_.pop_back();
}

void TriggerTracker::ForgetNeighboursAround(const b2AABB& box) {
  for (size_t i = 0; i < neighbourHolders_.size();) {
    ColliderRecord* holder = neighbourHolders_[i];
    if (b2TestOverlap(holder->neighbours.reach, box)) DropNeighbours(*holder); // the last one takes place i
    else ++i;
  }
}

void TriggerTracker::LeaveBodyOrder(ColliderRecord& r) {
  if (!r.inBodyOrder) return;
  r.inBodyOrder = false;
  std::erase(bodyOrder_, &r);
}

// Brings the tracker's view of a moved or changed record up to date before anyone looks for
// partners: where it is, whether it is on a body, whose neighbour lists it spoils.
void TriggerTracker::Refresh(ColliderRecord& r) {
  bool onBody = r.fixture && r.rigid;
  bool bodiless = r.fixture && !r.rigid;
  if (r.pairedAsStatic) ForgetNeighboursAround(r.pairBox);
  if (r.fixture) {
    b2AABB was = r.pairBox;
    r.pairBox = BoxOf(r);
    r.pairMove = r.inBodyOrder ? r.pairBox.lowerBound - was.lowerBound : b2Vec2{0.0f, 0.0f};
  }
  if (bodiless) ForgetNeighboursAround(r.pairBox);
  r.pairedAsStatic = bodiless;
  if (onBody && !r.inBodyOrder) {
    r.inBodyOrder = true;
    bodyOrder_.push_back(&r);
  }
  if (!onBody) {
    LeaveBodyOrder(r);
    DropNeighbours(r);
  }
}

const StaticNeighbours& TriggerTracker::NeighboursOf(b2World& world, const GroundTriggers& ground, ColliderRecord& mover) {
  StaticNeighbours& n = mover.neighbours;
  if (n.valid && n.trigger == mover.trigger && n.layer == mover.layer && n.layerMask == mover.layerMask &&
      n.reach.Contains(mover.pairBox))
    return n;
  DropNeighbours(mover);
  n.entries.clear();
  n.reach = Widened(mover.pairBox, kNeighbourReach);
  b2Vec2 ahead = kStepsAhead * mover.pairMove;
  (ahead.x < 0.0f ? n.reach.lowerBound.x : n.reach.upperBound.x) += ahead.x;
  (ahead.y < 0.0f ? n.reach.lowerBound.y : n.reach.upperBound.y) += ahead.y;
  n.trigger = mover.trigger;
  n.layer = mover.layer;
  n.layerMask = mover.layerMask;
  GatherNeighbours gather(mover, n);
  // A solid collider pairs only with triggers, and the bodiless triggers are all on the ground.
  if (mover.trigger) world.QueryAABB(&gather, n.reach);
  ground.Query(gather, n.reach);
  n.valid = true;
  n.holderIndex = neighbourHolders_.size();
  neighbourHolders_.push_back(&mover);
  return n;
}

void TriggerTracker::Keep(ColliderRecord& x, ColliderRecord& y) {
  ColliderRecord* a = x.id < y.id ? &x : &y;
  ColliderRecord* b = a == &x ? &y : &x;
  next_.push_back({(uint64_t(a->id) << 32) | b->id, a, b});
}

// Pairs between colliders on bodies, and between them and moved bodiless ones, by one sweep along
// x over boxes kept in x order from step to step (few change places). A pair is tested from the
// side of each of its colliders that moved, as each would look for its partners.
void TriggerTracker::PairAmongBodies(const std::vector<ColliderRecord*>& moved, uint64_t step) {
  auto entry = [](ColliderRecord& r, bool moved) {
    return SweepEntry{r.pairBox, &r, r.body, r.rigid, r.id, r.layerMask, r.layer, r.trigger, moved};
  };
  sweep_.clear();
  for (ColliderRecord* r : bodyOrder_) sweep_.push_back(entry(*r, r->touchedStep == step));
  size_t onBodies = sweep_.size();
  for (ColliderRecord* r : moved)
    if (r->pairedAsStatic) sweep_.push_back(entry(*r, true));
  auto before = [](const SweepEntry& x, const SweepEntry& y) { return x.box.lowerBound.x < y.box.lowerBound.x; };
  if (sweep_.size() == onBodies) {
    // Insertion sort: the order of the last step is nearly right.
    for (size_t i = 1; i < sweep_.size(); ++i)
      for (size_t j = i; j > 0 && before(sweep_[j], sweep_[j - 1]); --j) std::swap(sweep_[j], sweep_[j - 1]);
  } else {
    std::sort(sweep_.begin(), sweep_.end(), before);
  }
  bodyOrder_.clear();
  for (const SweepEntry& e : sweep_)
    if (e.rigid) bodyOrder_.push_back(e.record);
  for (uint32_t was = sweepLayersUsed_; was; was &= was - 1) sweepByLayer_[std::countr_zero(was)].clear();
  uint32_t used = 0;
  std::array<uint32_t, 32> meets{};
  for (uint32_t i = 0; i < sweep_.size(); ++i) {
    int layer = sweep_[i].layer;
    if (layer < 0 || layer >= 32) continue; // on no layer yet: it meets nothing
    sweepByLayer_[layer].push_back(i);
    used |= 1u << layer;
    meets[layer] |= sweep_[i].layerMask;
  }
  sweepLayersUsed_ = used;
  for (uint32_t as = used; as; as &= as - 1) {
    int a = std::countr_zero(as);
    for (uint32_t bs = used & ~((1u << a) - 1u); bs; bs &= bs - 1) {
      int b = std::countr_zero(bs);
      if (!(((meets[a] >> b) & 1u) || ((meets[b] >> a) & 1u))) continue;
      if (a == b) SweepWithin(sweepByLayer_[a]);
      else SweepBetween(sweepByLayer_[a], sweepByLayer_[b]);
    }
  }
}

// Entries are named by their places in the sweep, so the lower place is the one further left.
void TriggerTracker::SweepWithin(const std::vector<uint32_t>& layer) {
  for (size_t i = 0; i < layer.size(); ++i) SweepFrom(layer[i], layer, i + 1);
}

void TriggerTracker::SweepBetween(const std::vector<uint32_t>& xs, const std::vector<uint32_t>& ys) {
  size_t i = 0, j = 0;
  while (i < xs.size() && j < ys.size()) {
    if (xs[i] < ys[j]) SweepFrom(xs[i++], ys, j);
    else SweepFrom(ys[j++], xs, i);
  }
}

// The entry against those of `others` from `from` on (all further right) whose boxes start
// before it ends.
void TriggerTracker::SweepFrom(uint32_t at, const std::vector<uint32_t>& others, size_t from) {
  const SweepEntry& x = sweep_[at];
  for (size_t k = from; k < others.size() && sweep_[others[k]].box.lowerBound.x <= x.box.upperBound.x; ++k)
    TestSweptPair(x, sweep_[others[k]]);
}

// x is the one further left in the sweep.
void TriggerTracker::TestSweptPair(const SweepEntry& x, const SweepEntry& y) {
  if ((!x.moved && !y.moved) || !b2TestOverlap(x.box, y.box) || !Pairable(x, y)) return;
  if ((x.moved && Overlap(*x.record, *y.record)) || (y.moved && Overlap(*y.record, *x.record))) Keep(*x.record, *y.record);
}

void TriggerTracker::Update(b2World& world, const GroundTriggers& ground, const std::vector<ColliderRecord*>& moved,
                            uint64_t step, std::vector<ContactEvent>& out) {
  for (ColliderRecord* r : moved) Refresh(*r);
  next_.clear();
  for (const Pair& p : current_)
    if (p.a->touchedStep != step && p.b->touchedStep != step) next_.push_back(p);
  PairAmongBodies(moved, step);
  // Moved colliders on bodies and the bodiless ones around them (two bodiless ones never pair).
  for (ColliderRecord* r : moved) {
    if (!r->fixture || !r->rigid) continue;
    for (const StaticNeighbours::Entry& e : NeighboursOf(world, ground, *r).entries)
      if (b2TestOverlap(e.box, r->pairBox) && Overlap(*r, *e.record)) Keep(*r, *e.record);
  }
  std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // A pair found twice (a moved bodiless collider next to a moved one on a body) is one pair.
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

void TriggerTracker::Forget(ColliderRecord& record, std::vector<ContactEvent>& out) {
  if (record.pairedAsStatic) ForgetNeighboursAround(record.pairBox);
  record.pairedAsStatic = false;
  LeaveBodyOrder(record);
  DropNeighbours(record);
  std::erase_if(current_, [&](const Pair& p) {
    if (p.a != &record && p.b != &record) return false;
    out.push_back(TriggerEvent(ContactKind::TriggerExit, *p.a, *p.b));
    return true;
  });
}

} // namespace eng
