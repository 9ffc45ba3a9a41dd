#pragma once
#include <vector>

namespace eng {

struct BodyRecord;
struct ColliderRecord;

// What the physics world has to bring up to date at its next sync: the records whose transforms
// (or layers, shapes, bodies) changed since the last one. A body whose pose the world itself is
// writing back is "riding": the moves that causes are the solver's, not the game's, and are not
// queued.
struct SyncQueue {
  std::vector<BodyRecord*> bodies;
  std::vector<ColliderRecord*> colliders;
  const BodyRecord* riding = nullptr;
};

} // namespace eng
