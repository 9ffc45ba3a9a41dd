#pragma once
#include "engine/core/Vector2.h"

namespace eng {

class Collider;

// The first collider a ray met.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f; // from the ray's origin, in world units
};

} // namespace eng
