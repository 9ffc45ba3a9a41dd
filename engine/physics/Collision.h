#pragma once
#include "engine/core/Vector2.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

// What a component learns when a solid contact begins: the other side of the contact, where the
// two touch and how fast they met.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  SceneObject* gameObject = nullptr; // the other collider's object
  RigidBody* rigidbody = nullptr;    // the other collider's body (null for a wall without one)
  Collider* otherCollider = nullptr; // the receiving side's own collider
  Vector2 point;                     // a contact point in the world
  Vector2 normal;                    // unit normal from the other collider towards the receiving one
  Vector2 relativeVelocity;          // the other side's velocity minus the receiving side's, at the start
};

} // namespace eng
