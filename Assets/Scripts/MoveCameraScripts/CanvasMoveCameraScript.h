#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerHandler.h"

class CameraControllerScript;
class CanvasUI_Script;
class JoistickScript;
class JoystickActiveFieldScript;

// The interface area behind the level that turns a one-finger drag into a camera move: the world
// point first touched stays under the finger. After the drag the camera stays where it was left
// until the joystick area is touched again.
class CanvasMoveCameraScript : public eng::Component, public eng::PointerHandler {
public:
  bool isBeingTouchedNow = false;
  eng::Vector2 pointA{0.0f, 0.0f};
  eng::Vector2 pointB{0.0f, 0.0f};
  JoistickScript* joistickScriptRef = nullptr;
  eng::SceneObject* joystickActiveField = nullptr;
  JoystickActiveFieldScript* joystickActiveFieldScriptRef = nullptr;
  CameraControllerScript* cameraControllerScriptRef = nullptr;
  CanvasUI_Script* CanvasUI_ScriptRef = nullptr;

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEvent&) override { isBeingTouchedNow = true; }
  void OnPointerUp(const eng::PointerEvent&) override { StopSwiping(); }
  void OnPointerExit(const eng::PointerEvent&) override { StopSwiping(); }
  void StopSwiping();

private:
  bool MayDrag() const;
  eng::Vector2 WorldPointUnder(eng::Vector2 screenPoint) const;
};
