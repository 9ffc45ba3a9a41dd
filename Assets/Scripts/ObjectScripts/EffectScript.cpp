/*
 * Plays a one-shot effect animation as soon as the object wakes, and removes the object if its
 * type is not VARIANT_1 or it has no animator.
 */
#include "ObjectScripts/EffectScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(EffectScript);

void EffectScript::Fields(eng::FieldVisitor& f) {
  f.Field("thisEffectType", thisEffectType);
  // Offers DestroyMe by name, so that something outside the code, such as the animation's end, can
  // call it.
  f.Operation("DestroyMe", [this] { DestroyMe(); });
}

void EffectScript::Awake() {
  effectAnimator = GetComponent<eng::Animator>();
  PlayThisEffectAnimation();
}

void EffectScript::PlayThisEffectAnimation() {
  if (thisEffectType == effectTypeEnum::VARIANT_1 && effectAnimator) {
    effectAnimator->Play("EffectVariant_1 Animation");
    return;
  }
  eng::Log::Error("Nie moge wyswietlic animacji dla tego effect. Usuwam go");
  DestroyMe();
}

void EffectScript::DestroyMe() { GetScene().Destroy(&Object()); }
