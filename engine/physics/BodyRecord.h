#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_body.h>

#include "engine/core/TransformObserver.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SyncQueue.h"

namespace eng {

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
struct BodyRecord final : TransformObserver {
  RigidBody* rigid = nullptr;
  b2Body* body = nullptr;
  PhysicsHandle handle;
  size_t index = 0; // place in the world's list of bodies
  std::vector<ColliderRecord*> colliders;
  // The pose last written to or read from the object, to tell the solver's moves from the game's.
  Vector2 position;
  float angle = 0.0f;
  // Where the trigger pairs last saw the body: a body that has not moved since keeps its pairs.
  b2Transform tracked{};
  bool massDirty = true;
  bool massQueued = false;
  bool queued = false;
  SyncQueue* queue = nullptr;

  void TransformChanged(Transform&) override {
    if (queued || queue->riding == this) return;
    queued = true;
    queue->bodies.push_back(this);
  }
};

} // namespace eng
