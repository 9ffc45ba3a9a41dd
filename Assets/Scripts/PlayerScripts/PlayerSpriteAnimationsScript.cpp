#include "PlayerScripts/PlayerSpriteAnimationsScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(PlayerSpriteAnimationsScript);

// Found at creation, so the controller can play states from its own first frame on.
void PlayerSpriteAnimationsScript::Awake() { playerAnimator = GetComponent<eng::Animator>(); }
