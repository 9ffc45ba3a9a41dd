/*
 * Computes an interface rect's size and position from its parent's rect and writes the position to
 * the object's Transform. DriveAsRoot starts a layout at the top, and LayoutWithin passes it down
 * through LayoutChildren. Setters repeat the last layout with the remembered parent size and
 * pivot; before a first layout they only store their value. written_ is the position layout last
 * knew, so any difference from the Transform is a move made elsewhere, which AbsorbTransformMove
 * adds to the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace eng {

ENG_REGISTER_COMPONENT(RectTransform);

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
} // namespace

void RectTransform::Fields(FieldVisitor& f) {
  f.Field("anchorMin", anchorMin_);
  f.Field("anchorMax", anchorMax_);
  f.Field("pivot", pivot_);
  f.Field("anchoredPosition", anchoredPosition_);
  f.Field("sizeDelta", sizeDelta_);
}

// Covers an object that wakes under a parent already laid out; otherwise the parent's own layout
// reaches it later.
void RectTransform::Awake() {
  if (laidOut_) return;
  Transform* parent = GetTransform().Parent();
  auto* parentRect = parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
  if (parentRect && parentRect->laidOut_) LayoutWithin(parentRect->size_, parentRect->pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
  if (!laidOut_) return anchoredPosition_;
  // Counts a pending move without storing it: with written_.x at 10 and the Transform at 25, x is
  // 15 more than the stored value.
  return anchoredPosition_ + (XY(GetTransform().LocalPosition()) - written_);
}

void RectTransform::AbsorbTransformMove() {
  if (!laidOut_) return;
  Vector2 local = XY(GetTransform().LocalPosition());
  anchoredPosition_ += local - written_;
  written_ = local;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Absorbing first brings written_ up to date; otherwise Relayout would add the pending move to
  // the new value.
  AbsorbTransformMove();
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  // A root has no anchors to span, so the value is its whole size.
  if (isRoot_) return DriveAsRoot(v);
  Relayout();
}

void RectTransform::Relayout() {
  if (laidOut_ && !isRoot_) LayoutWithin(parentSize_, parentPivot_);
}

void RectTransform::LayoutWithin(Vector2 parentSize, Vector2 parentPivot) {
  AbsorbTransformMove();
  isRoot_ = false;
  parentSize_ = parentSize;
  parentPivot_ = parentPivot;
  // Coordinates are relative to the parent's pivot. A parent 200 wide with pivot 0.5 starts at
  // -100; anchors 0 and 1 land at -100 and 100, and a sizeDelta of -20 makes the rect 180 wide.
  Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
  Vector2 lowAnchor = Lerp2(parentMin, parentMin + parentSize, anchorMin_);
  Vector2 highAnchor = Lerp2(parentMin, parentMin + parentSize, anchorMax_);
  size_ = highAnchor - lowAnchor + sizeDelta_;
  Vector2 reference = Lerp2(lowAnchor, highAnchor, pivot_);
  Vector3 local = GetTransform().LocalPosition();
  // written_ must equal what goes into the Transform, or the next absorb would take the gap for an
  // outside move.
  written_ = reference + anchoredPosition_;
  GetTransform().SetLocalPosition({written_.x, written_.y, local.z});
  laidOut_ = true;
  LayoutChildren();
}

void RectTransform::DriveAsRoot(Vector2 size) {
  isRoot_ = true;
  size_ = size;
  written_ = XY(GetTransform().LocalPosition());
  laidOut_ = true;
  LayoutChildren();
}

void RectTransform::LayoutChildren() {
  for (Transform* child : GetTransform().Children())
    if (auto* rect = child->Object().GetComponent<RectTransform>()) rect->LayoutWithin(size_, pivot_);
}

bool RectTransform::ContainsPoint(Vector2 canvasPoint) const {
  // The point takes the object's own depth, as canvas points carry none.
  Vector3 local = GetTransform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, GetTransform().Position().z});
  RectF r = LocalRect();
  return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

Vector2 RectTransform::PointAt(Vector2 fraction) const {
  RectF r = LocalRect();
  return XY(GetTransform().TransformPoint({r.x + fraction.x * r.w, r.y + fraction.y * r.h, 0.0f}));
}

Vector2 RectTransform::FractionAt(Vector2 canvasPoint) const {
  Vector3 local = GetTransform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, GetTransform().Position().z});
  RectF r = LocalRect();
  // A rect without width or height gives 0 on that axis instead of dividing by zero; points
  // outside give values below 0 or above 1.
  return {r.w != 0.0f ? (local.x - r.x) / r.w : 0.0f, r.h != 0.0f ? (local.y - r.y) / r.h : 0.0f};
}

RectF RectTransform::CanvasRect() const {
  // Under rotation any corner can be the outermost, so all four are compared.
  Vector2 corners[4] = {PointAt({0, 0}), PointAt({1, 0}), PointAt({0, 1}), PointAt({1, 1})};
  Vector2 lo = corners[0], hi = corners[0];
  for (Vector2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace eng
