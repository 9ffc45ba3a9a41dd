#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

// The on-screen joystick. What the camera's drag control reads is here now: whether a touch that
// began on the joystick area is being followed. Steering comes with the touch controls.
class JoistickScript : public eng::Component {
public:
  bool isTouched = false;
  bool _isRequestingRunning = false;
  eng::Vector2 directionVector;
  bool giveCommandToPlayer = false;
  bool isJoystickMode = false;
};
