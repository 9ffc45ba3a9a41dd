#include "UI_Scripts/CanvasUI_Script.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

ENG_REGISTER_COMPONENT(CanvasUI_Script);

void CanvasUI_Script::Fields(eng::FieldVisitor& f) {
  f.Field("accessRestrictionPanel", accessRestrictionPanel);
  f.Field("uiDemoWatermarkPanel", uiDemoWatermarkPanel);
}

void CanvasUI_Script::ActivateSuccededLevelPanel(bool isNextLevelAllowed, int collectedCheasesAmount) {
  ++succededPanelOpened;
  lastNextLevelAllowed = isNextLevelAllowed;
  lastCollectedCheeses = collectedCheasesAmount;
}

eng::Routine CanvasUI_Script::ActivateObjectAfterGivenDelay(eng::SceneObject* object, float delay) {
  co_await eng::WaitRealSeconds{delay};
  if (object) object->SetActive(true);
}

eng::Routine CanvasUI_Script::DeactivateObjectAfterGivenDelayInRealtime(eng::SceneObject* object, float delay) {
  co_await eng::WaitRealSeconds{delay};
  if (object) object->SetActive(false);
}
