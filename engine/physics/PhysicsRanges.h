#pragma once
#include "engine/assets/FieldVisitor.h"

namespace eng {

// What the physics fields of a template may hold. Box2D asserts on shapes of no size, negative
// damping and values whose products overflow a float, so files are held well inside those bounds.
// One world unit is one map pixel: levels are tens of units across.
struct PhysicsRanges {
  static constexpr FieldRange kExtent{0.0f, 1e4f, false}; // sizes and radii
  static constexpr FieldRange kOffset{-1e6f, 1e6f};
  static constexpr FieldRange kDamping{0.0f, 1e6f};
  static constexpr FieldRange kMass{0.0f, 1e9f, false};
};

} // namespace eng
