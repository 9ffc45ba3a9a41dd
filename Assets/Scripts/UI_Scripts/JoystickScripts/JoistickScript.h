#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class GameManagerScript;
class JoystickActiveFieldScript;
class PlayerControllerScript;
class PlayerTeethScript;
class PlayerVoiceScript;

// The on-screen joystick: one finger that began on the joystick area becomes a steering vector in
// world units, a flag saying whether to obey it, and a running request. On a desktop the arrow keys
// (or WASD, or a controller's d-pad) feed the same output: walking just below the running threshold,
// running with Shift; a controller's stick feeds it its deflection, as far as it is tilted.
class JoistickScript : public eng::Component {
public:
  eng::SceneObject* joystickDefaultPosition = nullptr;
  eng::SceneObject* joystickActiveField = nullptr;
  eng::SceneObject* joystickPlace = nullptr;
  eng::SceneObject* imageJoystickTouch = nullptr;
  eng::SceneObject* joystickEnergyGlow = nullptr;
  bool isTouched = false;
  bool _isRequestingRunning = false;
  eng::Vector2 _pointA;
  eng::Vector2 _pointB;
  eng::Vector2 directionVector;
  float directionsSum = 0.0f;
  bool giveCommandToPlayer = false;
  float imageJoystickTouchOffset = 0.0f;
  eng::Vector2 _previousCameraPosition;
  bool _cameraMoves = false;
  eng::Vector2 _camOeraffset;
  bool isJoystickMode = false;
  bool _isPlayablelevel = false;
  eng::SceneObject* _player = nullptr;
  PlayerControllerScript* _playerControllerScriptRef = nullptr;
  PlayerTeethScript* _playerTeethScriptRef = nullptr;
  GameManagerScript* _gameManagerScriptRef = nullptr;
  JoystickActiveFieldScript* joystickActiveFieldScriptRef = nullptr;
  PlayerVoiceScript* _playerVoiceScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void SetToDefaultJoystickPosition();
  void SetRequestedRunning(bool isRunning);

  // A deflection from something other than a finger (the keyboard, the built-in player): a direction
  // in world units, applied through the same rules as a finger's offset. Cleared by ReleaseVirtual.
  void SetVirtualDeflection(eng::Vector2 deflection);
  void ReleaseVirtual();
  bool HasVirtualDeflection() const { return virtualActive_; }
  // The deflection the keyboard gives for a held direction: walking, or running with Shift.
  eng::Vector2 KeyboardDeflection(eng::Vector2 keys, bool run) const;

private:
  void Release();
  void Begin(eng::Vector2 screenPoint);
  void Steer(eng::Vector2 screenPoint);
  void ComputeDirection(eng::Vector2 delta);
  void PlaceKnob();
  void CompensateCameraMovement();
  // The held arrow, WASD or d-pad keys as a direction (each axis -1, 0 or 1).
  eng::Vector2 HeldDirectionKeys() const;
  // What a desktop steers with when no finger is down: a controller's stick, else the keys.
  eng::Vector2 DeskDeflection() const;
  void SteerWithoutFinger(eng::Vector2 deflection);
  // Space or A, and E or B, do what the two action buttons do: the squeak, and the step back.
  void KeyboardActions();
  float MaxVectorRadius() const;
  float ActivityBuffor() const;
  float RunningBuffor() const;
  int JoystickType() const;

  bool virtualActive_ = false;
  bool keyboardSteering_ = false;
};
