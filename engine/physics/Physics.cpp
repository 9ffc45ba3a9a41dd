/*
 * Forwards scene queries to the physics world and gives a neutral answer when there is none, so
 * callers need no check of their own. World_ is read on each call, and nothing is cached between
 * calls.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

std::optional<RaycastHit> Physics::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                           bool hitTriggers) const {
  PhysicsWorld* world = world_;
  // No world looks the same as a ray that hit nothing.
  return world ? world->Raycast(origin, direction, distance, layerMask, hitTriggers) : std::nullopt;
}

Collider* Physics::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, bool hitTriggers) const {
  PhysicsWorld* world = world_;
  return world ? world->OverlapCircle(center, radius, layerMask, hitTriggers) : nullptr;
}

std::vector<Collider*> Physics::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, bool hitTriggers) const {
  PhysicsWorld* world = world_;
  return world ? world->OverlapCircleAll(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

Collider* Physics::OverlapPoint(Vector2 point, uint32_t layerMask, bool hitTriggers) const {
  PhysicsWorld* world = world_;
  return world ? world->OverlapPoint(point, layerMask, hitTriggers) : nullptr;
}

// Check for -1 before shifting by the result to build a layer mask, as a negative shift is
// undefined.
int Physics::NameToLayer(std::string_view name) const {
  PhysicsWorld* world = world_;
  return world ? world->Layers().IndexOf(name) : -1;
}

} // namespace eng
