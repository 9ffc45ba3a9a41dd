#pragma once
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
// few that move) meet each other in one sweep over their boxes, and each of them keeps the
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
  std::vector<ColliderRecord*> neighbourHolders_; // records whose neighbours are valid
};

} // namespace eng
