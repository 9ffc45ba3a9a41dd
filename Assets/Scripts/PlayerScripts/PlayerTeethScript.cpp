#include "PlayerScripts/PlayerTeethScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(PlayerTeethScript);
