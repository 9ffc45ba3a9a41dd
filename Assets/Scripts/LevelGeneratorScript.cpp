#include "LevelGeneratorScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

ENG_REGISTER_COMPONENT(LevelGeneratorScript);

void LevelGeneratorScript::Fields(eng::FieldVisitor& f) { f.Field("currentThemeNr", currentThemeNr); }
