/*
 * Moves and scales an interface picture from a point in the world to an icon on the canvas. Fly
 * works out both ends once through CanvasPoints, switches the object on and places it at the
 * start. Update then advances the elapsed time, and Place turns the fraction into a position and a
 * scale until the object is switched off again. Since the ends are fixed at the start, a camera
 * that moves later does not bend the flight.
 */
#include "UI_Scripts/CheeseFlightScript.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER_COMPONENT(CheeseFlightScript);

void CheeseFlightScript::Fields(eng::FieldVisitor& f) {
  f.Field("target", target);
  f.Field("flightSeconds", flightSeconds);
  f.Field("startWorldSize", startWorldSize);
  f.Field("endScale", endScale);
}

bool CheeseFlightScript::CanvasPoints(eng::Vector3 worldPlace, eng::Vector2& from, eng::Vector2& to) {
  eng::Camera* camera = MainCamera();
  auto* canvas = GetTransform().Root()->Object().GetComponent<eng::Canvas>();
  auto* goal = target ? target->GetComponent<eng::RectTransform>() : nullptr;
  // The scale factor is a divisor below, so zero or less is refused along with missing parts; Fly
  // then starts nothing.
  if (!camera || !canvas || !goal || canvas->ScaleFactor() <= 0.0f) return false;
  float scale = canvas->ScaleFactor();
  eng::Vector2 at = camera->WorldToScreenPoint(worldPlace);
  eng::RectF icon = goal->CanvasRect();
  from = {at.x / scale, at.y / scale};
  auto* own = GetComponent<eng::RectTransform>();
  float pictureSize = own ? own->SizeDelta().x : 0.0f;
  // World size becomes a share of the picture's width: 0.8 units at 100 pixels per unit, canvas
  // scale 2 and a picture 80 wide give 0.8 * 100 / 2 / 80 = 0.5. A picture without width keeps the
  // earlier scale.
  if (pictureSize > 0.0f) _startScale = startWorldSize * camera->PixelsPerUnit() / scale / pictureSize;
  to = {(icon.x + icon.h * 0.5f) / scale, (icon.y + icon.h * 0.5f) / scale};
  return true;
}

void CheeseFlightScript::Fly(eng::Vector3 worldPlace) {
  if (!CanvasPoints(worldPlace, _from, _to)) return;
  _flying = true;
  _elapsed = 0.0f;
  Object().SetActive(true);
  Place(0.0f);
}

eng::Vector2 CheeseFlightScript::PointAt(float fraction) const {
  // A quadratic arc whose middle bows out to the side and up, so the cheese swoops rather than slides.
  float t = std::clamp(fraction, 0.0f, 1.0f);
  // The curve is pulled towards this point without reaching it: from (0, 0) to (200, 300) it is
  // (220, 360), and halfway the flight is at (160, 255).
  eng::Vector2 middle{(_from.x + _to.x) * 0.5f + 120.0f, std::max(_from.y, _to.y) + 60.0f};
  float u = 1.0f - t;
  return {u * u * _from.x + 2 * u * t * middle.x + t * t * _to.x, u * u * _from.y + 2 * u * t * middle.y + t * t * _to.y};
}

void CheeseFlightScript::Place(float fraction) {
  auto* rect = GetComponent<eng::RectTransform>();
  if (rect) rect->SetAnchoredPosition(PointAt(fraction));
  float s = _startScale + (endScale - _startScale) * std::clamp(fraction, 0.0f, 1.0f);
  GetTransform().SetLocalScale({s, s, 1.0f});
}

void CheeseFlightScript::Update() {
  if (!_flying) return;
  _elapsed += GetTime().UnscaledDeltaTime();
  // A flight time of zero or less counts as finished, which avoids the division and lands on the
  // first update.
  float fraction = flightSeconds > 0.0f ? _elapsed / flightSeconds : 1.0f;
  Place(fraction);
  if (fraction >= 1.0f) {
    _flying = false;
    Object().SetActive(false);
  }
}
