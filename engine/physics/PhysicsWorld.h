#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/GroundTriggers.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RecordPool.h"
#include "engine/physics/SyncQueue.h"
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
// and enabled; the world owns their records and the components hold checked handles to them.
// Before every step, and before every query, it takes over what game code did to transforms
// (moves, turns, scale, re-parenting, layers): only the records whose transforms told it they
// changed are looked at, so a query after nothing moved costs no sync. A short move of a dynamic
// body is swept so it slides along walls rather than sinking into them (MoveSweeper). After every step it writes the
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
  // How many records the last sync had to bring up to date.
  size_t LastSyncCount() const { return lastSyncCount_; }

  // Queries. A layer mask has one bit per layer; triggers are left out unless asked for.
  std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                    uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = false);
  std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::kAllLayers,
                                          bool hitTriggers = true);
  Collider* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::kAllLayers,
                          bool hitTriggers = true);
  Collider* OverlapPoint(Vector2 point, uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = true);

  // The outline of every collider, edge by edge in world units, for whoever draws them.
  using OutlineSegment = std::function<void(Vector2 from, Vector2 to, bool trigger)>;
  void DrawOutlines(const OutlineSegment& segment) const;
  size_t ColliderCount() const { return colliders_.size(); }
  size_t TriggerPairCount() const { return triggers_.PairCount(); }
  b2World& Box2D() { return *world_; }

  // Components call these from their hooks and setters, with the handle Add gave them. A handle
  // whose record is gone is refused with a log line.
  PhysicsHandle AddBody(RigidBody& body);
  void RemoveBody(PhysicsHandle body);
  b2Body* BodyOf(PhysicsHandle body) const;
  void BodyMassChanged(PhysicsHandle body);
  // Applies a pending mass change now (before a force acts on the body).
  void SettleMass(PhysicsHandle body);
  PhysicsHandle AddCollider(Collider& collider);
  void RemoveCollider(PhysicsHandle collider);
  // A collider going away without events (destroyed while still registered).
  void ForgetCollider(PhysicsHandle collider);
  // A collider's memory is going: events of it still being handed out stop.
  void DropEventsOf(const Collider& collider) { dispatcher_.Drop(&collider); }
  // Size, offset, radius or the trigger flag changed: the next sync rebuilds it.
  void ColliderChanged(PhysicsHandle collider);
  b2Fixture* FixtureOf(PhysicsHandle collider) const;
  // The rigid body the collider belongs to as of the last sync (null for a wall without one).
  RigidBody* AttachedBodyOf(PhysicsHandle collider) const;

private:
  BodyRecord* LiveBody(PhysicsHandle handle) const;
  ColliderRecord* LiveCollider(PhysicsHandle handle) const;
  void SyncBody(BodyRecord& body);
  void SyncCollider(ColliderRecord& record);
  void Attach(ColliderRecord& record);
  void Detach(ColliderRecord& record);
  void RebuildShape(ColliderRecord& record);
  void ApplyMass(BodyRecord& body);
  void MarkMassDirty(BodyRecord& body);
  bool BelongsOnGround(const ColliderRecord& record) const;
  BodyRecord* FindBody(const Collider& collider) const;
  void HoldFrozenBodies();
  void ReleaseFrozenBodies();
  void WriteBackMoves();
  void TouchMovedBodies();
  void RefreshProxies();
  void UnlinkCollider(ColliderRecord& record);
  void Queue(ColliderRecord& record);
  // The record must be looked at by the next trigger update (it moved, changed or is new).
  void Touch(ColliderRecord& record);

  PhysicsLayers layers_;
  std::unique_ptr<b2World> world_;
  // Triggers without a rigid body (floor tiles, cheese) sit on this one static body in world
  // coordinates, switched off for the solver, and are found through their own tree: a thousand of
  // them add nothing to the step but where something moves over them.
  b2Body* ground_ = nullptr;
  // Colliders without a rigid body that are not triggers (walls) are fixtures of this one static
  // body, in world coordinates: the solver walks one body for all of them, not one each.
  b2Body* walls_ = nullptr;
  GroundTriggers groundTriggers_;
  ContactRecorder recorder_;
  TriggerTracker triggers_;
  ContactDispatcher dispatcher_;
  RecordPool<BodyRecord> bodyPool_;
  RecordPool<ColliderRecord> colliderPool_;
  std::vector<ColliderRecord*> colliders_;
  std::vector<BodyRecord*> bodies_;
  SyncQueue queue_;
  std::vector<BodyRecord*> massQueue_;
  std::vector<BodyRecord*> syncingBodies_;
  std::vector<ColliderRecord*> syncingColliders_;
  std::vector<ColliderRecord*> touched_; // since the last trigger update
  uint64_t triggerStep_ = 1;
  std::vector<b2Body*> proxiesStale_; // bodies whose fixtures changed shape since the last sync
  struct FrozenPose {
    BodyRecord* body;
    float x, y, angle;
  };
  std::vector<FrozenPose> frozen_;
  std::vector<ContactEvent> events_;
  uint32_t nextColliderId_ = 1;
  size_t lastSyncCount_ = 0;
};

} // namespace eng
