#include "UI_Scripts/UI_CheeaeCounterScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(UI_CheeaeCounterScript);

void UI_CheeaeCounterScript::PlayAnimation(const std::string& state) { lastAnimation_ = state; }
