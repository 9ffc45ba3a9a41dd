#pragma once
#include <box2d/b2_collision.h>
#include <cstdint>
#include <vector>

namespace eng {

struct ColliderRecord;

// The colliders without a rigid body (walls, floor tiles, cheese) that a collider on a body could
// pair with while it stays inside a box a little larger than itself: a moving trigger or mouse
// looks them up once per stretch of its way rather than in the broad phase every step. It holds
// only those its owner may pair with, so it is good for the owner's trigger flag and layers it
// was made for.
struct StaticNeighbours {
  struct Entry {
    ColliderRecord* record;
    b2AABB box;
  };
  std::vector<Entry> entries;
  b2AABB reach{};            // the box the entries were gathered for
  bool valid = false;
  size_t holderIndex = 0;    // place in the tracker's list of colliders with valid neighbours
  bool trigger = false;      // the owner's trigger flag and layers when gathered
  int layer = 0;
  uint32_t layerMask = 0;
};

} // namespace eng
