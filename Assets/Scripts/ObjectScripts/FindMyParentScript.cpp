/*
 * Registers a component whose Fields method offers thisObjectsParent to the visitor by name.
 */
#include "ObjectScripts/FindMyParentScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

ENG_REGISTER_COMPONENT(FindMyParentScript);

void FindMyParentScript::Fields(eng::FieldVisitor& f) { f.Field("thisObjectsParent", thisObjectsParent); }
