/*
 * Watches the mouse's trigger contacts to play particle effects at wall holes and pipes.
 * OnTriggerEnter emits the puffs and, for a pipe, records the entrance's position; LateUpdate then
 * compares the mouse with that point until it is far enough away to count as arrived, or until the
 * wait runs out.
 */
#include "PlayerScripts/PlayerTouchEffectsScript.h"

#include "PlayerScripts/ElementName.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"

ENG_REGISTER_COMPONENT(PlayerTouchEffectsScript);

namespace {
constexpr float kArrivalWaitSeconds = 1.0f;
}

void PlayerTouchEffectsScript::Fields(eng::FieldVisitor& f) {
  f.Field("puffs", puffs);
  f.Field("twinkles", twinkles);
  f.Field("puffsPerEntrance", puffsPerEntrance);
  f.Field("teleportDistance", teleportDistance);
}

void PlayerTouchEffectsScript::OnTriggerEnter(eng::Collider& other) {
  // Counted before the name is looked at, because OnTriggerExit calls End without looking at
  // names.
  if (!_contacts.Begin(other)) return;
  const std::string& name = other.Object().Name();
  bool hole = ElementName::Contains(name, "Wall Whole Entrance");
  bool pipe = ElementName::Contains(name, "Teleport Entrance");
  if (!hole && !pipe) return;
  ++entrancesSeen;
  // At the entrance itself: a pipe may have sent the mouse on already.
  eng::Vector3 entrance = other.Object().GetTransform().Position();
  if (puffs) puffs->EmitAt(entrance.xy(), puffsPerEntrance);
  if (pipe) {
    _awaitingArrival = true;
    _waited = 0.0f;
    _departure = entrance;
  }
}

void PlayerTouchEffectsScript::OnTriggerExit(eng::Collider& other) { _contacts.End(other); }

void PlayerTouchEffectsScript::LateUpdate() {
  if (!_awaitingArrival) return;
  // A pipe that lets nobody out leaves the mouse where it was: stop waiting after a while.
  _waited += GetTime().UnscaledDeltaTime();
  // No return here: a mouse that arrives in the very frame the wait ends still gets its twinkle.
  if (_waited > kArrivalWaitSeconds) _awaitingArrival = false;
  eng::Vector3 now = GetTransform().Position();
  float dx = now.x - _departure.x, dy = now.y - _departure.y;
  // Measured from the entrance and compared as squares: at 1.5 the limit is 2.25, so 1 across and
  // 1 up (2) is still too near.
  if (dx * dx + dy * dy < teleportDistance * teleportDistance) return;
  _awaitingArrival = false;
  ++arrivalsSeen;
  if (twinkles) twinkles->Burst();
}
