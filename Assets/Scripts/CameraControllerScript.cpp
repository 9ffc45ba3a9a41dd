/*
 * Moves the level camera after the mouse or after a dragging finger and keeps it between two limit
 * points placed in the scene. InitializeCameraSettings finds these objects, centres the camera and
 * makes it stick to the target for a second before smoothing begins. From then on Update calls
 * NavigateCamera each frame, which works out a position and hands it to SetCameraInAcceptedRange,
 * where the limits are applied. CameraIntro is a separate step that narrows the view from its
 * largest size to its smallest.
 */
#include "CameraControllerScript.h"

#include "GameManagerScript.h"
#include "GameNames.h"
#include "MoveCameraScripts/CanvasMoveCameraScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

ENG_REGISTER_COMPONENT(CameraControllerScript);

namespace {
std::string Decimal(float value) {
  // std::to_string writes six decimals, so there is always a dot to stop the trimming:
  // "100.000000" becomes "100." and then "100", keeping the zeros of the whole number.
  std::string text = std::to_string(value);
  // Trailing zeros say nothing: "6.500000" reads as "6.5", "-2.000000" as "-2".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}
} // namespace

void CameraControllerScript::Fields(eng::FieldVisitor& f) {
  // The smooth times read here hold only until InitializeCameraSettings sets both to zero.
  f.Field("smoothTimeX", smoothTimeX);
  f.Field("smoothTimeY", smoothTimeY);
  f.Field("isFollowingPlayer", isFollowingPlayer);
  f.Field("isFollowingFinger", isFollowingFinger);
  f.Field("_maxCameraSize", _maxCameraSize);
  f.Field("_minCameraSize", _minCameraSize);
}

// In the scene named "0" the camera is never moved by NavigateCamera.
void CameraControllerScript::Awake() { updateCamera = GameManagerScript::staticSelectedCurrentScene != "0"; }

void CameraControllerScript::Update() { NavigateCamera(); }

void CameraControllerScript::InitializeCameraSettings() {
  eng::Scene& scene = GetScene();
  player = scene.Find(GameNames::kPlayer);
  _cameraSizeRef = GetComponent<eng::Camera>();
  // Starts at the widest view, from which CameraIntro counts down.
  if (_cameraSizeRef) _cameraSizeRef->SetOrthographicSize(_maxCameraSize);
  canvasMoveCameraScriptRef = scene.FindObjectOfType<CanvasMoveCameraScript>();
  joystickActiveFieldScriptRef = scene.FindObjectOfType<JoystickActiveFieldScript>();

  _cameraLimitPointTopAndLeft = scene.Find(GameNames::kCameraLimitTopLeft);
  _cameraLimitPointBottomAndRIght = scene.Find(GameNames::kCameraLimitBottomRight);
  if (_cameraLimitPointTopAndLeft) {
    eng::Vector3 topLeft = _cameraLimitPointTopAndLeft->GetTransform().Position();
    _cameraLimitPointTopAndLeft_X = topLeft.x;
    _cameraLimitPointTopAndLeft_Y = topLeft.y;
  }
  if (_cameraLimitPointBottomAndRIght) {
    eng::Vector3 bottomRight = _cameraLimitPointBottomAndRIght->GetTransform().Position();
    _cameraLimitPointBottomAndRIght_X = bottomRight.x;
    _cameraLimitPointBottomAndRIght_Y = bottomRight.y;
  }

  float distanceBetweenX = _cameraLimitPointBottomAndRIght_X - _cameraLimitPointTopAndLeft_X;
  // Y grows upwards, so top minus bottom is positive when the points are placed properly, just as
  // right minus left is.
  float distanceBetweenY = _cameraLimitPointTopAndLeft_Y - _cameraLimitPointBottomAndRIght_Y;
  eng::Transform& transform = GetTransform();
  eng::Vector3 position = transform.Position();
  // The midpoint of the limits: left -10 and right 30 give -10 + 40 * 0.5 = 10. The z value is
  // kept, as it is the camera's depth and not part of the level plane.
  transform.SetPosition({_cameraLimitPointTopAndLeft_X + distanceBetweenX * 0.5f,
                         _cameraLimitPointBottomAndRIght_Y + distanceBetweenY * 0.5f, position.z});
  if (distanceBetweenX <= 0.0f || distanceBetweenY <= 0.0f)
    eng::Log::Error("Problem z kamerą ponieważ distanceBetweenX = " + Decimal(distanceBetweenX) +
                    ", oraz distanceBetweenY = " + Decimal(distanceBetweenY));

  // For the first second the camera stands on the mouse; afterwards it glides after it.
  smoothTimeX = 0.0f;
  smoothTimeY = 0.0f;
  StartRoutine(SetCameraDefaultSetupAfterDelay(1.0f));
}

eng::Routine CameraControllerScript::SetCameraDefaultSetupAfterDelay(float givenDelay) {
  // Counted in game time, so a pause prolongs the period without smoothing.
  co_await eng::WaitSeconds{givenDelay};
  smoothTimeX = kDefaultSmoothTime;
  smoothTimeY = kDefaultSmoothTime;
}

// For jumps of the player: zero smooth times make SmoothDamp return the target itself, and the
// routine brings the gliding back after a second.
void CameraControllerScript::AdjustQuicklyTheCameraToPlayerPosition() {
  smoothTimeX = 0.0f;
  smoothTimeY = 0.0f;
  StartRoutine(SetCameraDefaultSetupAfterDelay(1.0f));
}

void CameraControllerScript::CameraIntro() {
  if (!_cameraSizeRef) return;
  // Shrinks by 3 units per second whatever the frame rate: from 8 down to 5 takes one second. The
  // last step is cut to the exact minimum, which also ends the intro.
  float size = _cameraSizeRef->OrthographicSize() - 3.0f * GetTime().DeltaTime();
  if (size <= _minCameraSize) {
    size = _minCameraSize;
    _isInitializing = false;
  }
  _cameraSizeRef->SetOrthographicSize(size);
}

void CameraControllerScript::NavigateCamera() {
  if (!updateCamera) return;
  if (isFollowingFinger && canvasMoveCameraScriptRef) {
    eng::Vector3 position = GetTransform().Position();
    eng::Vector2 drag = canvasMoveCameraScriptRef->pointB - canvasMoveCameraScriptRef->pointA;
    // The drag is subtracted so that the level appears to move with the finger: a drag of 2 to the
    // right takes the camera from x = 10 to 8.
    SetCameraInAcceptedRange(position.x - drag.x, position.y - drag.y);
  }
  if (isFollowingPlayer && player) {
    // Read again because the finger branch above may just have moved the camera.
    eng::Vector3 position = GetTransform().Position();
    eng::Vector3 target = player->GetTransform().Position();
    float dt = GetTime().DeltaTime();
    // Each axis has its own speed, kept in velocity_ between frames; a fresh one each time would
    // lose the momentum of the glide.
    float x = SmoothDamp(position.x, target.x, velocity_.x, smoothTimeX, dt);
    float y = SmoothDamp(position.y, target.y, velocity_.y, smoothTimeY, dt);
    SetCameraInAcceptedRange(x, y);
  }
}

void CameraControllerScript::SetCameraInAcceptedRange(float givenPosX, float givenPosY) {
  if (givenPosX < _cameraLimitPointTopAndLeft_X) givenPosX = _cameraLimitPointTopAndLeft_X;
  else if (givenPosX > _cameraLimitPointBottomAndRIght_X) givenPosX = _cameraLimitPointBottomAndRIght_X;
  // The bottom is the lower bound and the top the upper one, the reverse of the order in which the
  // points are named.
  if (givenPosY < _cameraLimitPointBottomAndRIght_Y) givenPosY = _cameraLimitPointBottomAndRIght_Y;
  else if (givenPosY > _cameraLimitPointTopAndLeft_Y) givenPosY = _cameraLimitPointTopAndLeft_Y;
  eng::Transform& transform = GetTransform();
  transform.SetPosition({givenPosX, givenPosY, transform.Position().z});
}

// Moves like a critically damped spring: it eases towards the target without swinging. From 0 to
// 10 at rest, with smoothTime 0.5 and deltaTime 0.1, omega is 4, x 0.4, k about 0.670 and q -4,
// giving a next position of about 0.62 and a speed of about 10.7.
float CameraControllerScript::SmoothDamp(float position, float target, float& speed, float smoothTime, float deltaTime) {
  // Besides giving the immediate jump, this keeps the division below from meeting zero.
  if (smoothTime <= 0.0f) {
    speed = 0.0f;
    return target;
  }
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float offset = position - target;
  float q = (speed + omega * offset) * deltaTime;
  speed = (speed - omega * q) * k;
  float next = target + (offset + q) * k;
  // Passing the target would be an overshoot: stop on it instead.
  if ((target - position > 0.0f) == (next > target)) {
    // The test covers both directions: from 9 towards 10 a next of 10.2 makes both sides true,
    // from 12 a next of 9.9 makes both false. The speed is cleared so that the next frame does not
    // carry on past the target.
    speed = 0.0f;
    return target;
  }
  return next;
}
