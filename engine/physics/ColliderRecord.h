#pragma once
#include <cstdint>

#include "engine/core/TransformObserver.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/StaticNeighbours.h"
#include "engine/physics/SyncQueue.h"

class b2Body;
class b2Fixture;

namespace eng {

class Collider;
struct BodyRecord;

// The physics world's bookkeeping for one enabled collider: where its fixture sits and what the
// last sync saw of its object, so the next sync only rebuilds what changed.
struct ColliderRecord final : TransformObserver {
  Collider* collider = nullptr;
  PhysicsHandle handle;
  uint32_t id = 0;     // registration order: contact events of one kind go out in this order
  size_t index = 0;    // place in the world's list
  b2Body* body = nullptr;         // the body its fixture sits on
  b2Fixture* fixture = nullptr;   // null until attached
  BodyRecord* rigid = nullptr;    // its rigid body, if any
  bool needsAttach = true;        // find its body again and rebuild the fixture
  bool shapeDirty = true;         // size, offset or radius changed
  uintptr_t chainKey = 0;         // which ancestors its object had at the last sync
  int layer = 0;
  bool trigger = false;
  uint32_t layerMask = 0;         // layers this one meets
  uint64_t touchedStep = 0;       // the trigger update that must look at it again
  int groundProxy = -1;           // its place among the ground triggers, if it is one
  // The trigger tracker's view of it as of its last update: a slightly widened box of where it
  // is and its last move, whether it counted as a collider without a body then or is among those on bodies, and (on
  // a body) the bodiless colliders around it.
  b2AABB pairBox{};
  b2Vec2 pairMove{0.0f, 0.0f}; // how far that box moved in its last update
  bool pairedAsStatic = false;
  bool inBodyOrder = false;
  StaticNeighbours neighbours;
  bool queued = false;
  SyncQueue* queue = nullptr;
  ColliderFrame frame;
  ColliderGeometry geometry;

  // Moves of the body it rides on while the world writes the solver's result back leave it where
  // it sits on that body.
  void TransformChanged(Transform&) override {
    if (queued || (rigid && rigid == queue->riding)) return;
    queued = true;
    queue->colliders.push_back(this);
  }
};

} // namespace eng
