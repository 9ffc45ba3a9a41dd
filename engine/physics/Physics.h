#pragma once
#include <optional>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class PhysicsWorld;

// Queries of a scene's physics world, for game code (a component's GetPhysics()). Without a physics
// world nothing is ever hit. A layer mask has one bit per layer (PhysicsLayers::Mask builds one).
class Physics {
public:
  explicit Physics(PhysicsWorld* world) : world_(world) {}
  PhysicsWorld* World() const { return world_; }

  // The first collider along the ray; triggers only when asked for.
  std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                           uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = false) const;
  // The first collider (in joining order) overlapping the circle or containing the point.
  Collider* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::kAllLayers,
                                 bool hitTriggers = true) const;
  std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius,
                                                 uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = true) const;
  Collider* OverlapPoint(Vector2 point, uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = true) const;
  // The running world's layer of that name, or -1.
  int NameToLayer(std::string_view name) const;

private:
  PhysicsWorld* world_;
};

} // namespace eng
