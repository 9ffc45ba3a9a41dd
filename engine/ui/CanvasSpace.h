#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/WorldView.h"

namespace eng {

// The space a canvas lays its rects out in: screen pixels for a screen canvas, world units for a
// world-space canvas (which reaches the screen through the camera's view).
struct CanvasSpace {
  bool world = false;
  WorldView view{};

  Vector2 ToScreen(Vector2 p) const { return world ? view.ToScreen(p) : p; }
  Vector2 FromScreen(Vector2 p) const { return world ? view.ToWorld(p) : p; }
  // Screen pixels per unit of the space.
  float Scale() const { return world ? view.pixelsPerUnit : 1.0f; }
};

} // namespace eng
