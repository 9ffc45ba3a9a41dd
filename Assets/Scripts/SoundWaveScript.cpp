/*
 * Destroys its own object after lifeSeconds: Start launches a routine that waits and then calls
 * DestroyMe, which the field visitor also gets as a named operation.
 */
#include "SoundWaveScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(SoundWaveScript);

void SoundWaveScript::Fields(eng::FieldVisitor& f) {
  f.Field("lifeSeconds", lifeSeconds);
  f.Operation("DestroyMe", [this] { DestroyMe(); });
}

void SoundWaveScript::Start() { StartRoutine(DestroyAfter(lifeSeconds)); }

void SoundWaveScript::DestroyMe() { GetScene().Destroy(&Object()); }

eng::Routine SoundWaveScript::DestroyAfter(float seconds) {
  co_await eng::WaitSeconds{seconds};
  DestroyMe();
}
