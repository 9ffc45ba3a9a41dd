/*
 * Turns touches on this area into two world points and the flags that steer the camera controller.
 * The pointer events switch isBeingTouchedNow, and Update, once MayDrag agrees, sets pointA at the
 * start of a touch and moves pointB with the finger. StopSwiping ends the drag when the finger
 * lifts or leaves the area.
 */
#include "GameNames.h"
#include "MoveCameraScripts/CanvasMoveCameraScript.h"

#include "CameraControllerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

ENG_REGISTER_COMPONENT(CanvasMoveCameraScript);

void CanvasMoveCameraScript::Start() {
  isBeingTouchedNow = false;
  eng::Scene& scene = GetScene();
  joistickScriptRef = scene.FindObjectOfType<JoistickScript>();
  joystickActiveField = scene.Find(GameNames::kJoystickActiveField);
  joystickActiveFieldScriptRef = scene.FindObjectOfType<JoystickActiveFieldScript>();
  cameraControllerScriptRef = scene.FindObjectOfType<CameraControllerScript>();
  CanvasUI_ScriptRef = scene.FindObjectOfType<CanvasUI_Script>();
}

void CanvasMoveCameraScript::StopSwiping() {
  isBeingTouchedNow = false;
  // isFollowingPlayer is not set back here, which is why the camera stays where the drag left it.
  if (cameraControllerScriptRef) cameraControllerScriptRef->isFollowingFinger = false;
  if (joystickActiveField) joystickActiveField->SetActive(true);
}

bool CanvasMoveCameraScript::MayDrag() const {
  // Exactly one finger counts; while a second is down, pointB keeps its last value.
  if (GetInput().TouchCount() != 1 || !isBeingTouchedNow) return false;
  if (joistickScriptRef && joistickScriptRef->isJoystickMode) return false;
  return !(CanvasUI_ScriptRef && CanvasUI_ScriptRef->isGamePaused);
}

void CanvasMoveCameraScript::Update() {
  if (!MayDrag()) return;
  eng::Touch touch = GetInput().GetTouch(0);
  if (touch.phase == eng::TouchPhase::Began) {
    // Both points start equal, so a new drag begins with no offset left over from the last one.
    pointA = pointB = WorldPointUnder(touch.position);
    if (cameraControllerScriptRef) {
      cameraControllerScriptRef->isFollowingPlayer = false;
      cameraControllerScriptRef->isFollowingFinger = true;
    }
    if (joystickActiveField) joystickActiveField->SetActive(false);
  } else if (touch.phase == eng::TouchPhase::Moved || touch.phase == eng::TouchPhase::Stationary) {
    pointB = WorldPointUnder(touch.position);
  }
}

eng::Vector2 CanvasMoveCameraScript::WorldPointUnder(eng::Vector2 screenPoint) const {
  eng::Camera* camera = MainCamera();
  // Without a main camera the screen position is passed through unconverted.
  if (!camera) return screenPoint;
  eng::Vector3 world = camera->ScreenToWorldPoint(screenPoint);
  return {world.x, world.y};
}
