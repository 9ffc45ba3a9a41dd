#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class CameraControllerScript;

// The area that arms the joystick: a touch that does not begin on it never steers. Touching it
// also brings the camera back to following the mouse after the view was dragged away.
class JoystickActiveFieldScript : public eng::Component, public eng::PointerHandler {
public:
  bool isBeingTouchedNow = false;
  CameraControllerScript* cameraControllerScriptRef = nullptr;

  void Start() override;
  void OnPointerDown(const eng::PointerEvent&) override;
  void OnPointerUp(const eng::PointerEvent&) override { isBeingTouchedNow = false; }
  void OnPointerExit(const eng::PointerEvent&) override { isBeingTouchedNow = false; }
};
