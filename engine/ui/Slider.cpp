/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle rect.
 * The setters and the pointer all end in Set, which constrains the value, updates the rects and
 * then calls the handlers if the value changed. Pointer input arrives as a fraction of the track
 * and is mapped onto the range first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_COMPONENT(Slider);

void Slider::Fields(FieldVisitor& f) {
  f.Field("minValue", minValue_);
  f.Field("maxValue", maxValue_);
  f.Field("wholeNumbers", wholeNumbers_);
  f.Field("value", value_);
  f.Field("interactable", interactable_);
  f.Field("fillRect", fillRect_);
  f.Field("handleRect", handleRect_);
}

// Fields exposes the members directly, past Set, so the value is constrained and shown here,
// without notifying.
void Slider::Awake() {
  value_ = Constrained(value_);
  ShowValue();
}

float Slider::Constrained(float v) const {
  // The limits may be given in reverse, and std::clamp needs the lower one first.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float next = Constrained(v);
  bool changed = next != value_;
  value_ = next;
  // Done even when the value is unchanged, because the range may have moved under it: 5 stands at
  // 0.5 in 0..10 but at 0.25 in 0..20.
  ShowValue();
  if (!changed || !notify) return;
  // A copy: a handler may add or remove handlers.
  std::vector<Entry> handlers = handlers_;
  // Reads the member for each call, so if one handler sets the value again, the handlers after it
  // get the newer one.
  for (auto& e : handlers) e.handler(value_);
}

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  maxValue_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero, so they give 0. A reversed range works: from 10 to 0, the
  // value 8 gives -2 / -10 = 0.2.
  return maxValue_ == minValue_ ? 0.0f : std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f)); }

int Slider::AddValueChangedHandler(ChangeHandler handler) {
  handlers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void Slider::RemoveValueChangedHandler(int id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void Slider::ShowValue() {
  float n = NormalizedValue();
  if (fillRect_) fillRect_->SetAnchors({0.0f, fillRect_->AnchorMin().y}, {n, fillRect_->AnchorMax().y});
  if (handleRect_) handleRect_->SetAnchors({n, handleRect_->AnchorMin().y}, {n, handleRect_->AnchorMax().y});
}

RectTransform* Slider::TrackRect() const {
  // The handle travels in its parent's rect (the handle area); without one, the slider's own rect.
  for (RectTransform* part : {handleRect_, fillRect_}) {
    if (!part) continue;
    if (Transform* parent = part->GetTransform().Parent())
      if (auto* rect = parent->Object().GetComponent<RectTransform>()) return rect;
  }
  return GetComponent<RectTransform>();
}

void Slider::FollowPointer(const PointerEvent& e) {
  RectTransform* track = TrackRect();
  if (!interactable_ || !track) return;
  SetNormalizedValue(track->FractionAt(e.canvasPosition).x);
}

void Slider::OnPointerDown(const PointerEvent& e) { FollowPointer(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { FollowPointer(e); }

} // namespace eng
