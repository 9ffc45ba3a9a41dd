/*
 * Records which cat took the object and keeps flags for its spent states. For a "-T-" name, taking
 * it also starts a delayed routine that moves the cat to its final tangled mode.
 */
#include "ObjectTypeB_Script.h"

#include "PlayerScripts/ElementName.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(ObjectTypeB_Script);

void ObjectTypeB_Script::TakenByCat(eng::SceneObject* catBody) {
  isObjectBeingUsedByCatNow = true;
  CatWhichGotThisObject = catBody;
  if (ElementName::Contains(Name(), "-T-")) StartRoutine(FinishTanglingLater(kTangledFinalDelay));
}

eng::Routine ObjectTypeB_Script::FinishTanglingLater(float delay) {
  co_await eng::WaitSeconds{delay};
  if (!CatWhichGotThisObject) co_return;
  if (auto* cat = CatWhichGotThisObject->GetComponent<TheCatScript>()) cat->SetFinalTangledMode();
}

void ObjectTypeB_Script::BaloonExplossion() {
  // Deactivating rather than destroying keeps the object, so this flag stays readable.
  hasExploded = true;
  Object().SetActive(false);
}

void ObjectTypeB_Script::BatteryDischarge() { isDischarged = true; }
