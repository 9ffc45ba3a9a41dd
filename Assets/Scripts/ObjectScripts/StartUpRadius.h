#pragma once
#include "engine/core/Routine.h"

namespace eng {
class CircleCollider;
}

// A thing placed overlapping a wall or a neighbour starts with a doubled circle collider, which
// shoves it clear, and gets its own size back a moment later.
struct StartUpRadius {
  static constexpr float kFactor = 2.0f;
  static constexpr float kSeconds = 0.2f;

  static void Enlarge(eng::CircleCollider* circle);
  // After `givenDelay` seconds of game time, divides the radius by `divisionFactor`.
  static eng::Routine ReturnToOriginal(eng::CircleCollider* circle, float divisionFactor, float givenDelay);
};
