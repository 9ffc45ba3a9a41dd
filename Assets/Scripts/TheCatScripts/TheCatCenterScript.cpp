/*
 * Passes trigger contacts on to the cat body when the object touched is one of the cat's four
 * destination markers. Enter and stay events both end in React, which compares the objects
 * themselves, not their names, and then moves the cat's mode or sniff status on.
 */
#include "TheCatScripts/TheCatCenterScript.h"

#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(TheCatCenterScript);

void TheCatCenterScript::Fields(eng::FieldVisitor& f) { f.Field("catBody", catBody); }

void TheCatCenterScript::Awake() {
  if (catBody) catBodyScriptRef = catBody->GetComponent<TheCatScript>();
}

void TheCatCenterScript::OnTriggerEnter(eng::Collider& other) { React(other); }
// Stay events count too: a cat that becomes active while already standing on a marker had its
// enter event ignored.
void TheCatCenterScript::OnTriggerStay(eng::Collider& other) { React(other); }

void TheCatCenterScript::React(eng::Collider& other) {
  TheCatScript* cat = catBodyScriptRef;
  if (!cat || !cat->isCatActive) return;
  eng::SceneObject* object = &other.Object();
  // One after another: reaching one marker may switch the next one on or off.
  if (object == cat->huntDestination && object->ActiveInHierarchy()) cat->StartIdleMode();
  if (object == cat->walkDestination && object->ActiveInHierarchy()) cat->SetTheSniffStepDoned();
  if (object == cat->returnSniffHalfDestination && object->ActiveInHierarchy()) {
    // Switched off so that later stay events on this marker do not set the status again.
    object->SetActive(false);
    cat->sniffStatus = "returningToStart";
  }
  if (object == cat->returnSniffDestination && object->ActiveInHierarchy()) cat->StartIdleMode();
}
