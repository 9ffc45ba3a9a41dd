#pragma once
#include <optional>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

// Queries of the running world, for game code. Without a physics world nothing is ever hit.
// A layer mask has one bit per layer (PhysicsLayers::Mask builds one from names).
class Physics {
public:
  // The first collider along the ray; triggers only when asked for.
  static std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                           uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = false);
  // The first collider (in joining order) overlapping the circle or containing the point.
  static Collider* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::kAllLayers,
                                 bool hitTriggers = true);
  static std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius,
                                                 uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = true);
  static Collider* OverlapPoint(Vector2 point, uint32_t layerMask = PhysicsLayers::kAllLayers, bool hitTriggers = true);
  // The running world's layer of that name, or -1.
  static int NameToLayer(std::string_view name);
};

} // namespace eng
