#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace eng {

class RectTransform;
struct CanvasSpace;

// Where an interface rect lands on the screen: an axis-aligned rect in screen pixels, turned by
// angle degrees about its pivot (0..1 within the rect).
struct ScreenQuad {
  RectF rect{};
  float angle = 0.0f;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 1.0f; // screen pixels per unit of the rect's own space (fonts, borders)

  static ScreenQuad Of(const RectTransform& rect, const CanvasSpace& space);
  // A piece given in pixels from the quad's bottom-left corner, turned about the same point.
  ScreenQuad Part(RectF pixels) const;
  // The pivot point in screen pixels.
  Vector2 PivotPoint() const { return {rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h}; }
};

} // namespace eng
