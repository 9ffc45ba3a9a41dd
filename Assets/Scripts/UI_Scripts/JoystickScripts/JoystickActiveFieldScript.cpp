/*
 * Tracks whether a pointer is pressed on the joystick's area, a flag the joystick reads when a
 * touch begins, and makes the camera follow again on that press.
 */
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"

#include "CameraControllerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(JoystickActiveFieldScript);

void JoystickActiveFieldScript::Start() { cameraControllerScriptRef = GetScene().FindObjectOfType<CameraControllerScript>(); }

void JoystickActiveFieldScript::OnPointerDown(const eng::PointerEvent&) {
  // Further presses are ignored until an up or exit clears the flag.
  if (isBeingTouchedNow) return;
  isBeingTouchedNow = true;
  if (cameraControllerScriptRef) cameraControllerScriptRef->isFollowingPlayer = true;
}
