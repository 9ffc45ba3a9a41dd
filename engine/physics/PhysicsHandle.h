#pragma once
#include <cstdint>

namespace eng {

// How a component names its record in the physics world: a slot and the generation the slot had
// when the record was made. A record that is gone (or whose slot now holds another) no longer
// answers to the handle, so a stale handle is refused rather than followed.
struct PhysicsHandle {
  uint32_t index = 0;
  uint32_t generation = 0; // 0: no record
  bool Valid() const { return generation != 0; }
  bool operator==(const PhysicsHandle&) const = default;
};

} // namespace eng
