#pragma once
#include <cstdint>

#include "engine/physics/ColliderGeometry.h"

class b2Body;
class b2Fixture;

namespace eng {

class Collider;
struct BodyRecord;

// The physics world's bookkeeping for one enabled collider: where its fixture sits and what the
// last sync saw of its object, so the next sync only rebuilds what changed.
struct ColliderRecord {
  Collider* collider = nullptr;
  uint32_t id = 0;     // registration order: contact events of one kind go out in this order
  size_t index = 0;    // place in the world's list
  b2Body* body = nullptr;         // the body its fixture sits on
  b2Fixture* fixture = nullptr;   // null until attached
  b2Body* ownBody = nullptr;      // the static body of a collider without a rigid body
  BodyRecord* rigid = nullptr;    // its rigid body, if any
  bool needsAttach = true;        // find its body again and rebuild the fixture
  bool shapeDirty = true;         // size, offset or radius changed
  uint64_t chainVersion = ~0ull;  // transform versions of its object and ancestors, summed
  uintptr_t chainKey = 0;         // which ancestors those were
  int layer = 0;
  bool trigger = false;
  uint32_t layerMask = 0;         // layers this one meets
  ColliderFrame frame;
  ColliderGeometry geometry;
};

} // namespace eng
