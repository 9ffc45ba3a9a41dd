/*
 * Walks a list of contact events and calls the matching hook on components of both sides. Deliver
 * takes the events in order, DeliverSide picks the objects that hear one, and DeliverTo goes
 * through their components. Handlers can start another dispatch or remove colliders, so underWay_
 * keeps one entry per running Deliver, and Drop marks events in all of them. The dropped flag is
 * therefore read again after each handler.
 */
#include "engine/physics/ContactDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace eng {
namespace {

const char* KindName(ContactKind kind) {
  switch (kind) {
  case ContactKind::TriggerExit: return "Trigger exit";
  case ContactKind::TriggerEnter: return "Trigger enter";
  case ContactKind::TriggerStay: return "Trigger stay";
  case ContactKind::CollisionEnter: return "Collision enter";
  }
  return "Contact";
}

Collision CollisionFor(const ContactEvent& e, Collider& self, Collider& other, bool sideA) {
  Collision c;
  c.collider = &other;
  c.gameObject = &other.Object();
  c.rigidbody = other.AttachedRigidBody();
  c.otherCollider = &self;
  c.point = e.point;
  // The stored normal runs from a to b, but a receiver expects it to point at itself: side a gets
  // it reversed, side b as it is.
  c.normal = sideA ? -e.normal : e.normal;
  c.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  return c;
}

void CallHook(Component& c, const ContactEvent& e, Collider& self, Collider& other, bool sideA) {
  try {
    switch (e.kind) {
    case ContactKind::TriggerExit: c.OnTriggerExit(other); break;
    case ContactKind::TriggerEnter: c.OnTriggerEnter(other); break;
    case ContactKind::TriggerStay: c.OnTriggerStay(other); break;
    case ContactKind::CollisionEnter: c.OnCollisionEnter(CollisionFor(e, self, other, sideA)); break;
    }
  } catch (const std::exception& ex) {
    // A failing handler is logged and play goes on, as with every other hook.
    Log::Error(std::string(KindName(e.kind)) + " of " + std::string(c.TypeName()) + " on \"" + c.Name() +
               "\" failed: " + ex.what());
  }
}

} // namespace

// The bit is tested against a component's lacksHooks_; 0 for an unknown kind would skip nobody.
uint8_t ContactDispatcher::LacksBit(ContactKind kind) {
  switch (kind) {
  case ContactKind::TriggerExit: return Component::kLacksTriggerExit;
  case ContactKind::TriggerEnter: return Component::kLacksTriggerEnter;
  case ContactKind::TriggerStay: return Component::kLacksTriggerStay;
  case ContactKind::CollisionEnter: return Component::kLacksCollisionEnter;
  }
  return 0;
}

void ContactDispatcher::Deliver(std::vector<ContactEvent>& events) {
  if (events.empty()) return;
  underWay_.push_back({&events, 0});
  // Kept as an index, not a reference, because a nested Deliver can grow underWay_ and move its
  // entries.
  size_t batch = underWay_.size() - 1;
  for (size_t i = 0; i < events.size(); ++i) {
    // Advanced before any handler runs, so EnterWaiting does not count the event now being
    // delivered as still unheard.
    underWay_[batch].next = i + 1;
    if (events[i].dropped) continue;
    Collider* a = events[i].a;
    Collider* b = events[i].b;
    DeliverSide(events[i], *a, *b, true);
    // Side a's handlers may have removed either collider, so the flag is checked before b is
    // touched.
    if (!events[i].dropped) DeliverSide(events[i], *b, *a, false);
  }
  underWay_.pop_back();
}

// Events are only marked, not erased: the loops in Deliver hold indices into these same lists.
void ContactDispatcher::Drop(const Collider* collider) {
  for (Batch& batch : underWay_)
    for (ContactEvent& e : *batch.events)
      if (e.a == collider || e.b == collider) e.dropped = true;
}

bool ContactDispatcher::EnterWaiting(const Collider* a, const Collider* b) const {
  for (const Batch& batch : underWay_)
    for (size_t i = batch.next; i < batch.events->size(); ++i) {
      const ContactEvent& e = (*batch.events)[i];
      // The pair matches in either order, so callers need not know which collider is side a.
      if (e.kind == ContactKind::TriggerEnter && !e.dropped && ((e.a == a && e.b == b) || (e.a == b && e.b == a)))
        return true;
    }
  return false;
}

void ContactDispatcher::DeliverSide(ContactEvent& event, Collider& self, Collider& other, bool sideA) {
  SceneObject& own = self.Object();
  // The body comes from the event and not from the collider, which may have left the world by now.
  RigidBody* body = sideA ? event.bodyA : event.bodyB;
  SceneObject* bodyObject = body ? &body->Object() : nullptr;
  DeliverTo(event, own, self, other, sideA);
  if (bodyObject && bodyObject != &own && !event.dropped) DeliverTo(event, *bodyObject, self, other, sideA);
}

// Disabled components hear contacts too, so a handler can switch its component back on; destroyed
// ones and those of inactive objects do not.
void ContactDispatcher::DeliverTo(ContactEvent& event, SceneObject& object, Collider& self, Collider& other, bool sideA) {
  // A dropped event may mean the object itself is gone: the flag is read before the object.
  // Components whose hook for this kind is the engine's empty one are passed over.
  uint8_t lacks = LacksBit(event.kind);
  // Components are reached by index and the size is read anew each round, since a handler may add
  // some and invalidate iterators.
  for (size_t i = 0; !event.dropped && i < object.Components().size(); ++i) {
    if (!object.ActiveInHierarchy()) return;
    Component* c = object.Components()[i].get();
    if (c->IsDestroyed() || (c->lacksHooks_ & lacks)) continue;
    CallHook(*c, event, self, other, sideA);
  }
}

} // namespace eng
