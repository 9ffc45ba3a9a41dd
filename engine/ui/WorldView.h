#pragma once
#include "engine/core/Vector2.h"

namespace eng {

// How the main camera maps the world onto the screen (an orthographic view without rotation):
// world-space canvases and interface objects that stand over a world point go through it.
struct WorldView {
  Vector2 center{};            // world point at the middle of the screen
  float pixelsPerUnit = 1.0f;  // screen pixels per world unit
  Vector2 screenSize{};

  Vector2 ToScreen(Vector2 world) const { return (world - center) * pixelsPerUnit + screenSize * 0.5f; }
  Vector2 ToWorld(Vector2 screen) const {
    return pixelsPerUnit != 0.0f ? (screen - screenSize * 0.5f) / pixelsPerUnit + center : center;
  }
};

} // namespace eng
