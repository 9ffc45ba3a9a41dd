/*
 * Turns this object to face along the joystick's direction. In each frame where the stick is
 * touched, commands the player and turning is allowed, Update places the target object one
 * direction vector away from here, and RotateTowards then turns part of the way to it. TurnTowards
 * does the turning for both steering and teleports, so they share one angle convention: 0 degrees
 * looks along +x.
 */
#include "GameNames.h"
#include "PlayerScripts/PlayerRotationRefScript.h"

#include <algorithm>
#include <cmath>

#include "PlayerScripts/PlayerControllerScript.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ENG_REGISTER_COMPONENT(PlayerRotationRefScript);

void PlayerRotationRefScript::Fields(eng::FieldVisitor& f) { f.Field("playersRotationTarget", playersRotationTarget); }

void PlayerRotationRefScript::Start() {
  eng::Scene& scene = GetScene();
  _player = scene.Find(GameNames::kPlayer);
  auto* controller = Object().GetComponentInParent<PlayerControllerScript>();
  if (!controller && _player) controller = _player->GetComponent<PlayerControllerScript>();
  // Read once here: a later change of the controller's speed does not reach this copy.
  if (controller) _playerSpeedRotation = controller->playerSpeedRotation;
  _joistickScript = scene.FindObjectOfType<JoistickScript>();
  if (!playersRotationTarget) playersRotationTarget = scene.Find(GameNames::kPlayersRotateTarget);
  canPlayerRotate = true;
  // Each level starts with the mouse facing a random way.
  GetTransform().SetEulerZ(GetRandom().Real(0.0f, 360.0f));
}

void PlayerRotationRefScript::Update() {
  if (!_joistickScript || !_joistickScript->isTouched || !_joistickScript->giveCommandToPlayer || !canPlayerRotate) return;
  if (!playersRotationTarget) return;
  eng::Transform& target = playersRotationTarget->GetTransform();
  eng::Vector3 own = GetTransform().Position();
  eng::Vector2 direction = _joistickScript->directionVector;
  // Must come before the turn, which reads this position. With the mouse at (3, 2) and direction
  // (0, 1) the target stands at (3, 3), which asks for 90 degrees.
  target.SetPosition({own.x + direction.x, own.y + direction.y, target.Position().z});
  RotateTowards(playersRotationTarget, _playerSpeedRotation);
}

void PlayerRotationRefScript::RotateTowards(eng::SceneObject* targetObject, float speed) {
  if (!targetObject) return;
  TurnTowards(GetTransform(), targetObject->GetTransform().Position().xy(), GetTime().DeltaTime() * speed);
}

void PlayerRotationRefScript::TurnTowards(eng::Transform& turned, eng::Vector2 target, float share) {
  eng::Vector2 own = turned.Position().xy();
  float degrees = std::atan2(target.y - own.y, target.x - own.x) * 57.29577951308232f;
  // The share is of the turn still left, so the motion slows as it nears the heading: 0.02 s at
  // speed 10 gives 0.2, or 18 of 90 degrees. The clamp keeps a very long frame from turning past
  // the target.
  turned.SetRotation(eng::Quaternion::Slerp(turned.Rotation(), eng::Quaternion::EulerZ(degrees), std::clamp(share, 0.0f, 1.0f)));
}

void PlayerRotationRefScript::RotatePlayerAfterTeleport(eng::SceneObject* targetObject) {
  eng::SceneObject* pointer = targetObject ? targetObject->FindChild(GameNames::kRotationPointer) : nullptr;
  if (!pointer) {
    eng::Log::Warning("Teleport exit \"" + (targetObject ? targetObject->Name() : std::string("?")) +
                      "\" has no Rotation Pointer; the mouse keeps its heading");
    return;
  }
  TurnTowards(GetTransform(), pointer->GetTransform().Position().xy(), 1.0f);
}
