/*
 * Looks up the interface that this button's object belongs to, once in Awake, and keeps the
 * pointer for others to use.
 */
#include "UI_Scripts/NavigateLevelButtonScript.h"

#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

ENG_REGISTER_COMPONENT(NavigateLevelButtonScript);

void NavigateLevelButtonScript::Fields(eng::FieldVisitor& f) { f.Field("navigateLeveButton", navigateLeveButton); }

void NavigateLevelButtonScript::Awake() {
  CanvasUI_ScriptRef = CanvasUI_Script::InterfaceOf(Object());
}
