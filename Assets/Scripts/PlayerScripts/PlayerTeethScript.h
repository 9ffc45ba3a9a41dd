#pragma once
#include "engine/core/Component.h"

// The mouse's mouth. (Eating, biting and pushing arrive with the playable level work; the joystick
// reads whether it presses a box.)
class PlayerTeethScript : public eng::Component {
public:
  bool isTeethPushingBox = false;
};
