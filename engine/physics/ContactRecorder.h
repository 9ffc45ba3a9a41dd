#pragma once
#include <box2d/b2_world_callbacks.h>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace eng {

// Box2D's side of solid contacts: decides which fixtures may touch (layers that meet; never a
// trigger, whose events the trigger tracker works out) and notes each solid contact that begins
// during a step, to be dispatched after it. They go out as trigger events do: ordered by the
// colliders' joining order, the one that joined first on side a, whatever order Box2D found them in
// (that follows the history of its tree, which every proxy in it shapes).
class ContactRecorder : public b2ContactFilter, public b2ContactListener {
public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;

  // The collision enters of the last step, moved out.
  void TakeBegun(std::vector<ContactEvent>& out);

private:
  struct Begun {
    uint64_t key; // the lower collider id in the high half, as trigger pairs are ordered
    ContactEvent event;
  };
  std::vector<Begun> begun_;
};

} // namespace eng
