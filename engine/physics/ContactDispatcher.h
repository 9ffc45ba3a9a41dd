#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace eng {

class Collider;
class SceneObject;

// Hands contact events to the components of each side's own object and of its rigid body's object
// (once each when they are the same). So a collider on a child without a body of its own reports
// its contacts to its body's object as well: the mouse's mouth shares the mouse's body, and the
// mouse's reactions count each thing once however many of its colliders touch it. A child whose
// contacts must reach only its own components carries a (kinematic) body of its own, as each of a
// cat's senses does, so the cat's body hears only what touches its own collider. Handlers may
// change anything, dispatch more events (a collider they disable ends its contacts at once) or
// remove colliders: events still waiting that involve a removed collider are dropped.
class ContactDispatcher {
public:
  // The list is the caller's and keeps its room (the world fills the same one each step); it must
  // not change while the dispatch is under way.
  void Deliver(std::vector<ContactEvent>& events);
  // The collider leaves the world: its waiting events in every dispatch under way are dropped.
  void Drop(const Collider* collider);
  // Whether the pair's enter is still waiting in a dispatch under way (nobody heard it yet): such a
  // pair ends without an exit.
  bool EnterWaiting(const Collider* a, const Collider* b) const;

private:
  struct Batch {
    std::vector<ContactEvent>* events;
    size_t next; // the first event not yet begun
  };

  static uint8_t LacksBit(ContactKind kind);
  void DeliverSide(ContactEvent& event, Collider& self, Collider& other, bool sideA);
  void DeliverTo(ContactEvent& event, SceneObject& object, Collider& self, Collider& other, bool sideA);

  std::vector<Batch> underWay_;
};

} // namespace eng
