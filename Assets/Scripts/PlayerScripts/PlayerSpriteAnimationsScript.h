#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// Holds the animator of the mouse's picture, on which the controller plays the mouse's states.
class PlayerSpriteAnimationsScript : public eng::Component {
public:
  eng::Animator* playerAnimator = nullptr;

  void Awake() override;
};
