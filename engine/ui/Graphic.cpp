/*
 * Combines a graphic's base colour, its state tint and a timed alpha fade into the drawn colour;
 * CrossFadeAlpha sets up the fade and Update advances it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::GraphicFields(FieldVisitor& f) {
  f.Field("color", color_);
  f.Field("raycastTarget", raycastTarget_);
}

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
  Color c = color_ * stateTint_;
  c.a *= fadeAlpha_;
  return c;
}

void Graphic::CrossFadeAlpha(float target, float duration) {
  // Starting from the current alpha keeps a fade that interrupts another from jumping.
  fadeFrom_ = fadeAlpha_;
  fadeTarget_ = std::clamp(target, 0.0f, 1.0f);
  fadeElapsed_ = 0.0f;
  fadeDuration_ = std::max(duration, 0.0f);
  if (fadeDuration_ == 0.0f) fadeAlpha_ = fadeTarget_;
}

void Graphic::Update() {
  if (fadeAlpha_ == fadeTarget_) return;
  fadeElapsed_ += GetTime().UnscaledDeltaTime();
  float t = fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f;
  // From 1 to 0 over 2 seconds, 0.5 seconds gives t = 0.25 and alpha 0.75.
  fadeAlpha_ = fadeFrom_ + (fadeTarget_ - fadeFrom_) * t;
}

} // namespace eng
