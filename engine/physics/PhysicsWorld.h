#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class b2World;
class b2Body;

namespace eng {

class Collider;
class RigidBody;
class Transform;
struct BodyRecord;
struct ColliderRecord;

// The Box2D world of the running scene. One world unit is one map pixel and one Box2D metre; no
// gravity (the game is seen from above). Rigid bodies and colliders join it while they are active
// and enabled. Before every step, and before every query, it takes over what game code did to
// transforms (moves, turns, scale, re-parenting, layers); a short move of a dynamic body is swept so
// it slides along walls rather than sinking into them (MoveSweeper). After every step it writes the
// solver's moves back to the transforms and dispatches the step's contact events: trigger exits,
// enters and stays, then collision enters. Continuous collision is off: nothing in the game moves
// anywhere near a wall's width in one step except by its transform.
class PhysicsWorld {
public:
  explicit PhysicsWorld(PhysicsLayers layers = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsLayers& Layers() const { return layers_; }
  void SetLayers(PhysicsLayers layers);

  // One step of the given length with its contact events.
  void Step(float seconds);
  // Takes over transform changes made since the last sync (steps and queries call it).
  void Sync();

  // Queries. A layer mask has one bit per layer; triggers are left out unless asked for.
  std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                    uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = false);
  std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::kAllLayers,
                                          bool hitTriggers = true);
  Collider* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::kAllLayers,
                          bool hitTriggers = true);
  Collider* OverlapPoint(Vector2 point, uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = true);

  // Every collider in the world (for debug drawing), in joining order.
  const std::vector<ColliderRecord*>& Colliders() const { return colliders_; }
  size_t TriggerPairCount() const { return triggers_.PairCount(); }
  b2World& Box2D() { return *world_; }

  // Components call these from their hooks and setters.
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void BodyMassChanged(RigidBody& body);
  // Applies a pending mass change now (before a force acts on the body).
  void SettleMass(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // A collider going away without events (destroyed while still registered).
  void ForgetCollider(Collider& collider);
  // A collider's memory is going: events of it still being handed out stop.
  void DropEventsOf(const Collider& collider) { dispatcher_.Drop(&collider); }
  // Size, offset, radius or the trigger flag changed: the next sync rebuilds it.
  void ColliderChanged(Collider& collider);

private:
  void SyncBody(BodyRecord& body);
  void SyncCollider(ColliderRecord& record);
  void Attach(ColliderRecord& record);
  void Detach(ColliderRecord& record);
  void RebuildShape(ColliderRecord& record);
  void ApplyMass(BodyRecord& body);
  void PlaceOwnBody(ColliderRecord& record);
  BodyRecord* FindBody(const Collider& collider) const;
  void HoldFrozenBodies();
  void ReleaseFrozenBodies();
  void WriteBackMoves();
  void RefreshProxies();
  void UnlinkCollider(ColliderRecord& record);
  void MarkDirty(ColliderRecord& record);

  // What a sync looks at first, kept together for every collider (same order as colliders_), so a
  // level's worth of walls that did not move costs little more than a pass over this list.
  struct ColliderWatch {
    const Transform* transform;
    uint64_t chainVersion;
    uintptr_t chainKey;
    int layer;
    bool dirty;
  };

  PhysicsLayers layers_;
  std::unique_ptr<b2World> world_;
  ContactRecorder recorder_;
  TriggerTracker triggers_;
  ContactDispatcher dispatcher_;
  std::vector<ColliderRecord*> colliders_;
  std::vector<ColliderWatch> watch_;
  std::vector<BodyRecord*> bodies_;
  std::vector<b2Body*> proxiesStale_; // bodies whose fixtures changed shape since the last sync
  struct FrozenPose {
    BodyRecord* body;
    float x, y, angle;
  };
  std::vector<FrozenPose> frozen_;
  std::vector<ContactEvent> events_;
  uint32_t nextColliderId_ = 1;
};

} // namespace eng
