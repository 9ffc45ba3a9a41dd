#pragma once
#include <box2d/b2_world_callbacks.h>
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace eng {

// Box2D's side of solid contacts: decides which fixtures may touch (layers that meet; never a
// trigger, whose events the trigger tracker works out) and notes each solid contact that begins
// during a step, to be dispatched after it.
class ContactRecorder : public b2ContactFilter, public b2ContactListener {
public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;

  // The collision enters of the last step, moved out.
  void TakeBegun(std::vector<ContactEvent>& out);

private:
  std::vector<ContactEvent> begun_;
};

} // namespace eng
