#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace eng {

class RectTransform;
struct UiDrawContext;

// Something an interface rect shows (a picture, a text). It has a colour, may receive pointers
// (a raycast target) and can cross-fade its alpha to a target over a duration of real time, so a
// cover fades out while the game is paused.
class Graphic : public Component {
public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Fades the drawn alpha (a multiplier on the colour) to target over duration seconds of real time.
  void CrossFadeAlpha(float target, float duration);
  float FadeAlpha() const { return fadeAlpha_; }
  // The look a control puts on its graphic (dimmed, pressed), multiplied into the colour.
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color StateTint() const { return stateTint_; }
  // The colour as drawn: colour, control look and fade together.
  Color DrawColor() const;

  RectTransform* Rect() const;
  virtual void Draw(UiDrawContext& context) = 0;

  void Update() override;

protected:
  void GraphicFields(FieldVisitor& f);

  Color color_ = Color::White();
  bool raycastTarget_ = true;

private:
  Color stateTint_ = Color::White();
  float fadeAlpha_ = 1.0f;
  float fadeFrom_ = 1.0f;
  float fadeTarget_ = 1.0f;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
};

} // namespace eng
