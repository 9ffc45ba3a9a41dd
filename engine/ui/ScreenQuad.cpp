/*
 * Turns an interface rect into pixels on the screen, using its transform and its canvas's space,
 * and cuts pieces that still turn about the whole quad's pivot.
 */
#include "engine/ui/ScreenQuad.h"

#include <cmath>

#include "engine/ui/CanvasSpace.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ScreenQuad ScreenQuad::Of(const RectTransform& rect, const CanvasSpace& space) {
  const Transform& t = rect.GetTransform();
  Vector3 position = t.Position();
  Vector3 scale = t.LossyScale();
  Vector2 pivotScreen = space.ToScreen({position.x, position.y});
  float k = space.Scale();
  Vector2 size{std::fabs(rect.Size().x * scale.x) * k, std::fabs(rect.Size().y * scale.y) * k};
  ScreenQuad q;
  q.pivot = rect.Pivot();
  q.rect = {pivotScreen.x - q.pivot.x * size.x, pivotScreen.y - q.pivot.y * size.y, size.x, size.y};
  q.angle = t.EulerZ();
  // Angles past half a turn become negative: 350 gives -10, while 180 stays.
  if (q.angle > 180.0f) q.angle -= 360.0f;
  q.pixelsPerUnit = std::fabs(scale.y) * k;
  return q;
}

ScreenQuad ScreenQuad::Part(RectF pixels) const {
  ScreenQuad part = *this;
  part.rect = {rect.x + pixels.x, rect.y + pixels.y, pixels.w, pixels.h};
  Vector2 p = PivotPoint();
  // A piece's pivot may lie outside 0..1: with the pivot point at x 50, a piece 20 wide at 80 gets
  // (50 - 80) / 20 = -1.5. A side of zero length gets 0, which avoids the division.
  part.pivot = {pixels.w != 0.0f ? (p.x - part.rect.x) / pixels.w : 0.0f,
                pixels.h != 0.0f ? (p.y - part.rect.y) / pixels.h : 0.0f};
  return part;
}

} // namespace eng
