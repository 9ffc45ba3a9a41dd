/*
 * Shows short points texts over places in the world. A request takes a hidden container from the
 * pool, places and fills it, and starts a routine that hides it again, which returns it to the
 * pool. Update moves the visible containers along with the one shared target.
 */
#include "UI_Scripts/CanvasCameraScript.h"

#include "AudioManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"

ENG_REGISTER_COMPONENT(CanvasCameraScript);

void CanvasCameraScript::Fields(eng::FieldVisitor& f) { f.Field("pointsContainerArray", pointsContainerArray); }

void CanvasCameraScript::Awake() {
  _audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>();
  // Hidden means free to use, so the pool has to start with its containers switched off.
  for (eng::SceneObject* container : pointsContainerArray)
    if (container) container->SetActive(false);
}

void CanvasCameraScript::Update() {
  if (!targetedObject) return;
  eng::Vector3 place = targetedObject->GetTransform().Position();
  // Only x and y follow the place; each container keeps its own z and so its depth.
  for (eng::SceneObject* container : pointsContainerArray)
    if (container && container->ActiveInHierarchy()) container->GetTransform().SetPosition({place.x, place.y, container->GetTransform().Position().z});
}

void CanvasCameraScript::DisplayCollectedPointsAmout(eng::SceneObject* objectAsDisplayablePlace, const std::string& textToDisplay) {
  for (eng::SceneObject* container : pointsContainerArray) {
    // Skips containers still showing a text. When none is free, the request is dropped without
    // label or sound.
    if (!container || container->ActiveInHierarchy()) continue;
    container->SetActive(true);
    targetedObject = objectAsDisplayablePlace;
    if (targetedObject) {
      eng::Vector3 place = targetedObject->GetTransform().Position();
      container->GetTransform().SetPosition({place.x, place.y, container->GetTransform().Position().z});
    }
    if (auto* label = container->GetComponentInChildren<eng::TextLabel>()) label->SetText(textToDisplay);
    // Game time, not the label, decides when the container is free again.
    StartRoutine(HideAfter(container, kLabelSeconds));
    if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX-UI-Points Collected", true);
    return;
  }
}

eng::Routine CanvasCameraScript::HideAfter(eng::SceneObject* container, float seconds) {
  co_await eng::WaitSeconds{seconds};
  container->SetActive(false);
}

// The text is taken by value because the routine outlives the call. The place is read only after
// the wait, so that object must still exist then.
eng::Routine CanvasCameraScript::DisplayCollectedPointsAmoutWithDelay(eng::SceneObject* objectAsDisplayablePlace,
                                                                     std::string textToDisplay, float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  DisplayCollectedPointsAmout(objectAsDisplayablePlace, textToDisplay);
}
