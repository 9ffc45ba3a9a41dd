#pragma once
#include <array>
#include <box2d/b2_collision.h>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/GroundTriggers.h"
#include "engine/physics/StaticNeighbours.h"

class b2World;
class b2Body;

namespace eng {

struct BodyRecord;
struct ColliderRecord;

// Trigger contacts, worked out from shape overlaps after every step rather than taken from Box2D
// (which pairs shapes only when one body is dynamic): every pair of colliders where one is a
// trigger, one belongs to a rigid body of any kind, their layers meet and they sit on different
// bodies. Each update yields the exits, then the enters, then the stays of that step.
// Only colliders that moved or changed since the last update look for partners, from their own
// side: a pair of two colliders that both stayed where they were still overlaps, so a level's
// static trigger tiles cost nothing until something moves over them.
// Partners are found without the broad phase's tree of the whole level: colliders on bodies (the
// few that move) meet each other in a sweep over their boxes, layer by layer against the layers it
// meets (a cat's many senses share a layer that does not meet itself), and each of them keeps the
// bodiless colliders around it (StaticNeighbours) until it leaves their box or one of them changes.
class TriggerTracker {
public:
  // The moved records carry touchedStep == step; every other pair is kept as it was.
  void Update(b2World& world, const GroundTriggers& ground, const std::vector<ColliderRecord*>& moved, uint64_t step,
              std::vector<ContactEvent>& out);
  // A collider leaves the world: its pairs end now, with exits.
  void Forget(ColliderRecord& record, std::vector<ContactEvent>& out);
  size_t PairCount() const { return current_.size(); }

private:
  struct Pair {
    uint64_t key; // lower id in the high half: sorting gives the event order
    ColliderRecord* a;
    ColliderRecord* b;
  };
  // A collider's box and what pairing needs of it, side by side for the sweep.
  struct SweepEntry {
    b2AABB box;
    ColliderRecord* record;
    const b2Body* body;
    const BodyRecord* rigid;
    uint32_t id;
    uint32_t layerMask;
    int layer;
    bool trigger;
    bool moved;
  };
  void Refresh(ColliderRecord& record);
  void LeaveBodyOrder(ColliderRecord& record);
  void PairAmongBodies(const std::vector<ColliderRecord*>& moved, uint64_t step);
  void SweepWithin(const std::vector<uint32_t>& layer);
  void SweepBetween(const std::vector<uint32_t>& xs, const std::vector<uint32_t>& ys);
  void SweepFrom(uint32_t at, const std::vector<uint32_t>& others, size_t from);
  void TestSweptPair(const SweepEntry& x, const SweepEntry& y);
  void Keep(ColliderRecord& x, ColliderRecord& y);
  const StaticNeighbours& NeighboursOf(b2World& world, const GroundTriggers& ground, ColliderRecord& mover);
  // Neighbour lists that may hold a bodiless collider in the box are gathered again when next used.
  void ForgetNeighboursAround(const b2AABB& box);
  void DropNeighbours(ColliderRecord& record);

  std::vector<Pair> current_;
  std::vector<Pair> next_;
  std::vector<ContactEvent> enters_;
  std::vector<ContactEvent> stays_;
  std::vector<ColliderRecord*> bodyOrder_; // the colliders on bodies, by their boxes' left edges
  std::vector<SweepEntry> sweep_;
  // The sweep's entries by layer, each in the sweep's order: only layers that meet are swept
  // against each other, so a cat's many senses on one layer never look at each other.
  std::array<std::vector<uint32_t>, 32> sweepByLayer_;
  uint32_t sweepLayersUsed_ = 0; // the layers whose lists hold entries
  std::vector<ColliderRecord*> neighbourHolders_; // records whose neighbours are valid
};

} // namespace eng
