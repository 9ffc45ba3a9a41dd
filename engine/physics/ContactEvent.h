#pragma once
#include "engine/core/Vector2.h"

namespace eng {

class Collider;
class RigidBody;

enum class ContactKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

// One contact event waiting to reach the components of both sides.
struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEnter;
  Collider* a = nullptr;
  Collider* b = nullptr;
  // Each side's body when the event arose: its object hears the event too, also when the collider
  // has just left the world.
  RigidBody* bodyA = nullptr;
  RigidBody* bodyB = nullptr;
  // Solid contacts only: a world point, the normal from a towards b and each side's velocity there.
  Vector2 point;
  Vector2 normal;
  Vector2 velocityA;
  Vector2 velocityB;
  bool dropped = false; // a side left the world earlier in the same dispatch
};

} // namespace eng
