/*
 * Fills the animator reference on waking, searching the object's children if the fields did not
 * supply one already.
 */
#include "ObjectTypeA_Script.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(ObjectTypeA_Script);

void ObjectTypeA_Script::Fields(eng::FieldVisitor& f) { f.Field("animatorRef", animatorRef); }

void ObjectTypeA_Script::Awake() {
  if (!animatorRef) animatorRef = Object().GetComponentInChildren<eng::Animator>(true);
}
