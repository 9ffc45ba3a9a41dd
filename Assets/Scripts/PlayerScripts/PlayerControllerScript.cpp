#include "PlayerScripts/PlayerControllerScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(PlayerControllerScript);
