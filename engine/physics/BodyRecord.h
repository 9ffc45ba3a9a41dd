#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_body.h>

#include "engine/core/Vector2.h"
#include "engine/physics/RigidBody.h"

namespace eng {

class RigidBody;
struct ColliderRecord;

inline b2BodyType Box2DType(RigidBodyType type) {
  switch (type) {
  case RigidBodyType::Dynamic: return b2_dynamicBody;
  case RigidBodyType::Kinematic: return b2_kinematicBody;
  case RigidBodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The physics world's bookkeeping for one active rigid body.
struct BodyRecord {
  RigidBody* rigid = nullptr;
  b2Body* body = nullptr;
  size_t index = 0;
  uint64_t chainVersion = ~0ull; // transform versions of its object and ancestors, summed
  std::vector<ColliderRecord*> colliders;
  // The pose last written to or read from the object, to tell the solver's moves from the game's.
  Vector2 position;
  float angle = 0.0f;
  bool massDirty = true;
};

} // namespace eng
