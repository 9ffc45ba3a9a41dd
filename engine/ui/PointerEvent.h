#pragma once
#include "engine/core/Vector2.h"

namespace eng {

// A pointer (finger or mouse) as an interface target sees it.
struct PointerEvent {
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 delta;          // movement since the last frame, screen pixels
  Vector2 canvasPosition; // the same point in the target canvas's space (world units on a world canvas)
};

} // namespace eng
