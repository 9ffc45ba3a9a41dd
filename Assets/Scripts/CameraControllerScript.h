#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace eng {
class Camera;
}
class CanvasMoveCameraScript;
class JoystickActiveFieldScript;

// Moves the level's camera: it follows the mouse smoothly, follows a one-finger drag of the view,
// or stays parked after a drag, and its centre never leaves the rectangle between the two camera
// limit markers that the level generator places, so nothing beyond the level is ever shown.
class CameraControllerScript : public eng::Component {
public:
  bool updateCamera = true;
  float smoothTimeX = 0.25f;
  float smoothTimeY = 0.25f;
  eng::SceneObject* player = nullptr;
  CanvasMoveCameraScript* canvasMoveCameraScriptRef = nullptr;
  JoystickActiveFieldScript* joystickActiveFieldScriptRef = nullptr;
  bool isFollowingPlayer = true;
  bool isFollowingFinger = false;
  float _cameraClampLimit = 20.0f;
  eng::SceneObject* _cameraLimitPointTopAndLeft = nullptr;
  eng::SceneObject* _cameraLimitPointBottomAndRIght = nullptr;
  float _cameraLimitPointTopAndLeft_X = 0.0f;
  float _cameraLimitPointBottomAndRIght_X = 0.0f;
  float _cameraLimitPointBottomAndRIght_Y = 0.0f;
  float _cameraLimitPointTopAndLeft_Y = 0.0f;
  eng::Camera* _cameraSizeRef = nullptr;
  float _maxCameraSize = 14.0f;
  float _minCameraSize = 8.0f;
  bool _isInitializing = false;
  float _cameraCounter = 1.0f;

  static constexpr float kDefaultSmoothTime = 0.25f;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;

  // Called by the level generator once the limit markers stand where the level needs them.
  void InitializeCameraSettings();
  eng::Routine SetCameraDefaultSetupAfterDelay(float givenDelay);
  // One step of a zoom from the level's overview to the playing size.
  void CameraIntro();

  eng::Vector2 Velocity() const { return velocity_; }

  // One step of a critically damped spring from position towards target; speed carries over
  // between steps. A smoothing time of 0 lands on the target; the spring never overshoots it.
  static float SmoothDamp(float position, float target, float& speed, float smoothTime, float deltaTime);

private:
  void AdjustQuicklyTheCameraToPlayerPosition();
  void NavigateCamera();
  void SetCameraInAcceptedRange(float givenPosX, float givenPosY);

  eng::Vector2 velocity_{0.0f, 0.0f};
};
