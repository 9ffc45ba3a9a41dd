/*
 * Moves the card, each time it is enabled, to one of two heights, chosen by where the object
 * tagged Player appears on the screen. OnEnable gets that height from MouseHeight, lets ChooseBand
 * pick, and writes only the y of the anchored position. With no usable height the card goes to the
 * top band.
 */
#include "UI_Scripts/TutorialCardPlacementScript.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER_COMPONENT(TutorialCardPlacementScript);

void TutorialCardPlacementScript::Fields(eng::FieldVisitor& f) {
  f.Field("topBandY", topBandY);
  f.Field("bottomBandY", bottomBandY);
}

TutorialCardPlacementScript::Band TutorialCardPlacementScript::ChooseBand(float mouseY, float topBandY, float bottomBandY) {
  // A tie goes to the top. With bands at 1430 and 820, a mouse at 1000 is 430 from the top and 180
  // from the bottom, so Top is chosen.
  return std::fabs(mouseY - topBandY) >= std::fabs(mouseY - bottomBandY) ? Band::Top : Band::Bottom;
}

bool TutorialCardPlacementScript::MouseHeight(float& y) const {
  eng::SceneObject* player = GetScene().FindWithTag("Player");
  eng::Camera* camera = MainCamera();
  auto* canvas = GetTransform().Root()->Object().GetComponent<eng::Canvas>();
  // The scale factor is a divisor below, so zero or less counts as no height.
  if (!player || !camera || !canvas || canvas->ScaleFactor() <= 0.0f) return false;
  y = camera->WorldToScreenPoint(player->GetTransform().Position()).y / canvas->ScaleFactor();
  return true;
}

void TutorialCardPlacementScript::OnEnable() {
  float mouseY = 0.0f;
  chosenBand = MouseHeight(mouseY) ? ChooseBand(mouseY, topBandY, bottomBandY) : Band::Top;
  if (auto* rect = GetComponent<eng::RectTransform>()) {
    eng::Vector2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, chosenBand == Band::Top ? topBandY : bottomBandY});
  }
}
