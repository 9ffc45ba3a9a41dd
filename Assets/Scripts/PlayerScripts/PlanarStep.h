#pragma once
#include "engine/core/Vector2.h"

// Straight-line steps in the plane of the level.
struct PlanarStep {
  // Moves along the line by at most maxStep, landing on the target when nearer.
  static eng::Vector2 MoveTowards(eng::Vector2 from, eng::Vector2 to, float maxStep) {
    eng::Vector2 offset = to - from;
    float distance = offset.Length();
    if (distance <= maxStep || distance < 1e-6f) return to;
    return from + offset * (maxStep / distance);
  }
  // A push direction: the offset itself when short, else its unit vector.
  static eng::Vector2 PushDirection(eng::Vector2 offset) { return offset.SquaredLength() > 1.0f ? offset.Normalized() : offset; }
};
