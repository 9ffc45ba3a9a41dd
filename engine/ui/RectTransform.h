#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace eng {

// The rectangle of an interface object inside its parent's rectangle: anchors (fractions of the
// parent's rect), a pivot (fraction of its own rect), the pivot's offset from the anchors and the
// size beyond the anchors' span. Layout writes the object's Transform, so the world position of an
// object on a screen canvas is its pivot in screen pixels; moving the Transform directly (a joystick
// jumping under the finger) moves the anchored position with it.
class RectTransform : public Component {
public:
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // The rect's size in its own units, and the rect relative to the pivot (as of the last layout).
  Vector2 Size() const { return size_; }
  RectF LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  bool IsLaidOut() const { return laidOut_; }
  // Whether a point in the canvas's space (screen pixels on a screen canvas) lies inside the rect.
  bool ContainsPoint(Vector2 canvasPoint) const;
  // The rect in the canvas's space, axis-aligned (its corners through the object's transform).
  RectF CanvasRect() const;
  // The point of the rect at fractions (0..1) of its width and height, in the canvas's space.
  Vector2 PointAt(Vector2 fraction) const;
  // The fractions (0..1 inside) of the rect's width and height where a canvas point lies.
  Vector2 FractionAt(Vector2 canvasPoint) const;

  // Lays the rect out in a parent rect of the given size and pivot, then its children.
  void LayoutWithin(Vector2 parentSize, Vector2 parentPivot);
  // A canvas root: the canvas decides the size; the position stays where the Transform has it.
  void DriveAsRoot(Vector2 size);
  // Lays the children out in this rect as it stands.
  void LayoutChildren();

  void Fields(FieldVisitor& f) override;
  void Awake() override;

private:
  void AbsorbTransformMove();
  void Relayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};

  Vector2 size_{};
  Vector2 written_{};     // local x, y the last layout wrote
  Vector2 parentSize_{};  // the parent rect of the last layout
  Vector2 parentPivot_{};
  bool laidOut_ = false;
  bool isRoot_ = false;
};

} // namespace eng
