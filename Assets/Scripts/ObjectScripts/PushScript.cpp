/*
 * Starts a timed routine when the component starts, which destroys the whole scene object, not
 * just this component.
 */
#include "ObjectScripts/PushScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(PushScript);

void PushScript::Start() { StartRoutine(DestroyMeWithDelay(kLifeSeconds)); }

eng::Routine PushScript::DestroyMeWithDelay(float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  GetScene().Destroy(&Object());
}
