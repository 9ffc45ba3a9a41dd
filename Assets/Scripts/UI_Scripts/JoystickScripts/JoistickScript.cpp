/*
 * Turns a finger, a stick, held keys or a scripted deflection into one steering vector, with a
 * command flag and a running request beside it. Each update picks one source in a fixed order: the
 * scripted deflection, then stick or keys, both only while no finger is down, then a single
 * finger. Whichever wins goes through ComputeDirection, which applies the dead zone, the running
 * threshold, the box-pushing rule and the maximum radius. A finger is measured in world units
 * between two stored points, so the start point has to travel with the camera. Start must have
 * found the other scripts first, and scene "0" leaves the whole component idle.
 */
#include "GameNames.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"

#include <cmath>

#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

ENG_REGISTER_COMPONENT(JoistickScript);

namespace {
// Keys walk just below the running threshold, so the sensitivity setting keeps its meaning.
constexpr float kKeyboardWalkShare = 0.95f;

// Without a camera the screen point is passed on unchanged, so the offset is then in pixels rather
// than world units.
eng::Vector2 WorldPointUnder(const eng::Camera* camera, eng::Vector2 screen) {
  return camera ? camera->ScreenToWorldPoint(screen).xy() : screen;
}
eng::Vector2 CameraPosition(const eng::Camera* camera) {
  return camera ? camera->GetTransform().Position().xy() : eng::Vector2{};
}
} // namespace

void JoistickScript::Fields(eng::FieldVisitor& f) {
  f.Field("joystickDefaultPosition", joystickDefaultPosition);
  f.Field("joystickActiveField", joystickActiveField);
  f.Field("joystickPlace", joystickPlace);
  f.Field("imageJoystickTouch", imageJoystickTouch);
  f.Field("joystickEnergyGlow", joystickEnergyGlow);
}

// These getters read the game manager on each call, so a changed setting takes effect at once. The
// fallbacks, 2.0, 0.1, 0.9 and type 0, serve while no manager has been found.
float JoistickScript::MaxVectorRadius() const { return _gameManagerScriptRef ? _gameManagerScriptRef->maxVectorRadius : 2.0f; }
float JoistickScript::ActivityBuffor() const {
  return _gameManagerScriptRef ? _gameManagerScriptRef->controlsActivityBuffor : 0.1f;
}
float JoistickScript::RunningBuffor() const {
  return _gameManagerScriptRef ? _gameManagerScriptRef->controlsRunningBuffor : 0.9f;
}
int JoistickScript::JoystickType() const { return _gameManagerScriptRef ? _gameManagerScriptRef->joystickType : 0; }

void JoistickScript::Awake() {
  Object().SetActive(false);
  Object().SetActive(true);
  // In scene "0" Start and Update return at once, so the script references stay null there.
  _isPlayablelevel = GameManagerScript::staticSelectedCurrentScene != "0";
}

void JoistickScript::Start() {
  if (!_isPlayablelevel) return;
  eng::Scene& scene = GetScene();
  _player = scene.Find(GameNames::kPlayer);
  _playerControllerScriptRef = scene.FindObjectOfType<PlayerControllerScript>();
  _playerTeethScriptRef = scene.FindObjectOfType<PlayerTeethScript>();
  _gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  joystickActiveFieldScriptRef = scene.FindObjectOfType<JoystickActiveFieldScript>();
  // The voice zone is closed (switched off) between squeaks, so it is looked for switched off too.
  _playerVoiceScriptRef = scene.FindObjectOfType<PlayerVoiceScript>(true);
  directionVector = {};
  directionsSum = 0.0f;
  SetToDefaultJoystickPosition();
  // A tenth of the screen width in whole pixels, the knob's travel for one world unit of
  // deflection. A 1085 pixel wide screen gives 108, so a full deflection of 2 units moves the knob
  // 216 pixels.
  imageJoystickTouchOffset = static_cast<float>(static_cast<int>(GetInput().ScreenSize().x) / 10);
  if (joystickEnergyGlow) joystickEnergyGlow->SetActive(false);
}

// Release does not call this: a joystick that Begin moved under the finger stays there, and only
// its knob returns to the middle.
void JoistickScript::SetToDefaultJoystickPosition() {
  if (joystickDefaultPosition) GetTransform().SetPosition(joystickDefaultPosition->GetTransform().Position());
}

void JoistickScript::Update() {
  if (!_isPlayablelevel) return;
  if (joystickEnergyGlow && _playerControllerScriptRef)
    joystickEnergyGlow->SetActive(_playerControllerScriptRef->isPlayerEnergyConsumedByRunning);
  // Runs before the early returns below, so the action keys also work while something is steering.
  KeyboardActions();

  if (virtualActive_) {
    // The built-in player steers through the same rules; a finger takes over from it.
    if (GetInput().TouchCount() == 0) {
      isJoystickMode = true;
      isTouched = true;
      // The two points were set by SetVirtualDeflection, so their difference is the deflection
      // itself. The knob is not moved on this path.
      ComputeDirection(_pointB - _pointA);
      return;
    }
    // Releasing clears isJoystickMode, which lets a touch that begins in this same update pass the
    // test for Begin below.
    ReleaseVirtual();
  }
  if (GetInput().TouchCount() == 0) {
    eng::Vector2 deflection = DeskDeflection();
    // The flag lets one more update through after the keys or stick return to zero, so that
    // SteerWithoutFinger can end its own steering.
    if (keyboardSteering_ || deflection.x != 0.0f || deflection.y != 0.0f) {
      SteerWithoutFinger(deflection);
      return;
    }
  }

  // A second finger ends the steering. When one of the two is lifted, the other does not resume,
  // because Release cleared isJoystickMode and only a touch in its Began phase sets it again.
  if (GetInput().TouchCount() != 1) {
    Release();
    return;
  }
  const eng::Touch touch = GetInput().GetTouch(0);
  // The field is asked only when the touch begins. A finger that later slides off it goes on
  // steering.
  bool armed = joystickActiveFieldScriptRef && joystickActiveFieldScriptRef->isBeingTouchedNow;
  if (touch.phase == eng::TouchPhase::Began && armed && !isJoystickMode) {
    Begin(touch.position);
  } else if ((touch.phase == eng::TouchPhase::Moved || touch.phase == eng::TouchPhase::Stationary) && isJoystickMode) {
    Steer(touch.position);
  }
}

void JoistickScript::Release() {
  isTouched = false;
  isJoystickMode = false;
  if (imageJoystickTouch && joystickPlace) imageJoystickTouch->GetTransform().SetPosition(joystickPlace->GetTransform().Position());
  _isRequestingRunning = false;
  if (_playerControllerScriptRef) _playerControllerScriptRef->isPlayerEnergyConsumedByRunning = false;
}

// Fixes the point the finger's offset is measured from. isTouched is left for the first Steer, so
// no running can be requested before then.
void JoistickScript::Begin(eng::Vector2 screenPoint) {
  isJoystickMode = true;
  if (JoystickType() == 1) GetTransform().SetPosition({screenPoint.x, screenPoint.y, 0.0f});
  // Read after the possible move above, so that a place that travels with this object is measured
  // where it now stands.
  eng::Vector3 centre = joystickPlace ? joystickPlace->GetTransform().Position() : GetTransform().Position();
  _pointA = WorldPointUnder(MainCamera(), centre.xy());
  _pointB = WorldPointUnder(MainCamera(), screenPoint);
  _previousCameraPosition = CameraPosition(MainCamera());
}

void JoistickScript::Steer(eng::Vector2 screenPoint) {
  isTouched = true;
  _pointB = WorldPointUnder(MainCamera(), screenPoint);
  ComputeDirection(_pointB - _pointA);
  PlaceKnob();
  CompensateCameraMovement();
}

// Expects an offset in world units and leaves the result in directionVector and
// giveCommandToPlayer. The dead zone and the running test add |x| and |y|, while the final limit
// uses the true length.
void JoistickScript::ComputeDirection(eng::Vector2 delta) {
  float radius = MaxVectorRadius();
  // The sum comes from the direction the previous call left, so a running request follows one call
  // behind. From rest, with a threshold of 0.9, an offset of (1, 0) gives 0 on the first call and
  // 1 on the second, which then asks for running.
  directionsSum = std::min(std::fabs(directionVector.x) + std::fabs(directionVector.y), radius);
  if (std::fabs(delta.x) + std::fabs(delta.y) < ActivityBuffor()) {
    directionVector = {};
    giveCommandToPlayer = false;
    return;
  }
  if (directionsSum >= RunningBuffor() && isTouched && isJoystickMode) {
    _isRequestingRunning = true;
  } else {
    _isRequestingRunning = false;
    if (_playerControllerScriptRef) _playerControllerScriptRef->isPlayerEnergyConsumedByRunning = false;
  }
  // A pushed box moves along one axis, so the smaller part is dropped: (0.8, 0.3) becomes (0.8,
  // 0). On a tie the vertical part is kept.
  if (_playerTeethScriptRef && _playerTeethScriptRef->isTeethPushingBox) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = 0.0f;
    else delta.x = 0.0f;
  }
  // Shortens the vector but keeps its direction. With a radius of 2, (3, 4) becomes (1.2, 1.6).
  if (delta.SquaredLength() > radius * radius) delta = delta.Normalized() * radius;
  directionVector = delta;
  giveCommandToPlayer = true;
}

void JoistickScript::PlaceKnob() {
  if (!imageJoystickTouch || !joystickPlace) return;
  eng::Vector3 centre = joystickPlace->GetTransform().Position();
  eng::Vector2 knob = centre.xy() + directionVector * imageJoystickTouchOffset;
  imageJoystickTouch->GetTransform().SetPosition({knob.x, knob.y, centre.z});
}

// Keeps _pointA under the joystick's centre on screen while the camera follows the mouse.
void JoistickScript::CompensateCameraMovement() {
  // The finger's world point is worked out afresh in each Steer and shifts with the camera, so
  // _pointA must shift by the same amount, or a still finger would seem to move. This comes after
  // the direction is computed, so a shift counts from the next Steer.
  eng::Vector2 camera = CameraPosition(MainCamera());
  eng::Vector2 moved = camera - _previousCameraPosition;
  // Moves shorter than 0.00001 units are ignored without storing the new position, so slow drift
  // adds up until it is large enough to count.
  if (moved.SquaredLength() >= 1e-10f) {
    _camOeraffset = moved;
    _cameraMoves = true;
    _pointA += moved;
    _previousCameraPosition = camera;
  } else {
    _cameraMoves = false;
  }
}

void JoistickScript::SetRequestedRunning(bool isRunning) {
  // Running is granted only during active steering, and the next ComputeDirection decides it again
  // from the deflection. A refusal also clears the player's energy flag.
  if (isRunning && isTouched && isJoystickMode) {
    _isRequestingRunning = true;
  } else {
    _isRequestingRunning = false;
    if (_playerControllerScriptRef) _playerControllerScriptRef->isPlayerEnergyConsumedByRunning = false;
  }
}

// Only stores the offset, with _pointA at zero. Update applies it on each frame until
// ReleaseVirtual is called or a finger touches the screen.
void JoistickScript::SetVirtualDeflection(eng::Vector2 deflection) {
  virtualActive_ = true;
  _pointA = {};
  _pointB = deflection;
}

void JoistickScript::ReleaseVirtual() {
  // Without this check, a call with no virtual deflection set would cut off a finger that is
  // steering.
  if (!virtualActive_) return;
  virtualActive_ = false;
  Release();
}

eng::Vector2 JoistickScript::KeyboardDeflection(eng::Vector2 keys, bool run) const {
  // Also covers opposite keys that cancel out, and keeps l1 below from being zero in the division.
  if (keys.x == 0.0f && keys.y == 0.0f) return {};
  eng::Vector2 unit = keys.Normalized();
  if (run) return unit * MaxVectorRadius();
  // |x| + |y| of the deflection stays just below the running threshold.
  float l1 = std::fabs(unit.x) + std::fabs(unit.y);
  // With a threshold of 0.9 the sum is 0.9 * 0.95 = 0.855 in any direction. Straight right gives
  // (0.855, 0), and up-right gives about (0.43, 0.43), so a diagonal walk does not turn into
  // running.
  return unit * (RunningBuffor() * kKeyboardWalkShare / l1);
}

eng::Vector2 JoistickScript::HeldDirectionKeys() const {
  using eng::Key;
  eng::Vector2 keys{0, 0};
  const eng::Input& input = GetInput();
  if (input.GetKey(Key::Left) || input.GetKey(Key::A) || input.GetKey(Key::PadLeft)) keys.x -= 1;
  if (input.GetKey(Key::Right) || input.GetKey(Key::D) || input.GetKey(Key::PadRight)) keys.x += 1;
  if (input.GetKey(Key::Up) || input.GetKey(Key::W) || input.GetKey(Key::PadUp)) keys.y += 1;
  if (input.GetKey(Key::Down) || input.GetKey(Key::S) || input.GetKey(Key::PadDown)) keys.y -= 1;
  return keys;
}

eng::Vector2 JoistickScript::DeskDeflection() const {
  using eng::Key;
  // A tilted stick is a finger's offset: full tilt reaches the joystick's rim, so how far it is
  // tilted decides walking or running just as on the screen.
  eng::Vector2 stick = GetInput().Stick();
  // A tilted stick wins over the keys, and Shift has no effect on it.
  if (stick.x != 0.0f || stick.y != 0.0f) return stick * MaxVectorRadius();
  bool run = GetInput().GetKey(Key::LeftShift) || GetInput().GetKey(Key::RightShift);
  return KeyboardDeflection(HeldDirectionKeys(), run);
}

void JoistickScript::SteerWithoutFinger(eng::Vector2 deflection) {
  if (deflection.x == 0.0f && deflection.y == 0.0f) {
    keyboardSteering_ = false;
    Release();
    return;
  }
  keyboardSteering_ = true;
  isJoystickMode = true;
  isTouched = true;
  // The deflection is passed on directly and not through the two points, so no camera compensation
  // is needed here.
  ComputeDirection(deflection);
  PlaceKnob();
}

void JoistickScript::KeyboardActions() {
  using eng::Key;
  const eng::Input& input = GetInput();
  // While a panel is up, A presses the focused button instead.
  if (eng::UiSystem* ui = GetUi(); ui && ui->KeyboardNavigation()) return;
  if ((input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::PadA)) && _playerVoiceScriptRef)
    _playerVoiceScriptRef->ActivatePlayerVoice();
  if ((input.GetKeyDown(Key::E) || input.GetKeyDown(Key::PadB)) && _playerControllerScriptRef)
    _playerControllerScriptRef->StepBackFromTouchedObject();
}
