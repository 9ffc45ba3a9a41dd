#include "UI_Scripts/JoystickScripts/JoistickScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(JoistickScript);
