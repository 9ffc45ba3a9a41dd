/*
 * Runs an obstacle as a small state machine driven by timers. The mouse or a cat entering while it
 * is IDLE starts one cycle; an entry while it is ACTIVE can be a hit; in NON_RESPONSIVE entries
 * are dropped. ReactOnEntering starts all three timers at once, and each sets its mode when it
 * runs out, so only the lengths of the delays keep the modes in order.
 */
#include "ObjectScripts/ObstacleScript.h"

#include "AudioManagerScript.h"
#include "GameNames.h"
#include "LevelGeneratorScript.h"
#include "LocalizationScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(ObstacleScript);

void ObstacleScript::Fields(eng::FieldVisitor& f) { f.Field("obstacleMode", obstacleMode); }

void ObstacleScript::Awake() {
  // The picture turns with the obstacle's direction, so it sits on a child.
  obstacleAnimator = Object().GetComponentInChildren<eng::Animator>(true);
  _audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>();
  _boxCollider2DRef = GetComponent<eng::BoxCollider>();
  // All three count from the same moment, so they must grow: it strikes from 1 to 2 seconds,
  // ignores entries from 2 to 3, then is ready again.
  delayToActive = 1.0f;
  delayToNonResponsive = 2.0f;
  delayToIdle = 3.0f;
  if (!_boxCollider2DRef) eng::Log::Warning(Name() + ": the obstacle has no trigger area; it never goes off");
}

// Waking goes by tag, hitting by exact name. Only entering counts: a body that stays inside past
// the return to IDLE must leave and come back to start a new cycle.
void ObstacleScript::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  switch (obstacleMode) {
  case obstacleModeEnum::IDLE:
    if (object.CompareTag(GameNames::kTagPlayer) || object.CompareTag(GameNames::kTagCat)) ReactOnEntering();
    break;
  case obstacleModeEnum::ACTIVE:
    if (object.Name() == GameNames::kPlayer || object.Name() == GameNames::kCatBody) Hit(object);
    break;
  case obstacleModeEnum::NON_RESPONSIVE: break;
  }
}

void ObstacleScript::ReactOnEntering() {
  if (obstacleAnimator) obstacleAnimator->Play("Anim_2 Active");
  PlaySound("FX-GAME-Obstacle");
  // The area must go off here; otherwise a body already inside would give no new entry at the
  // strike.
  if (_boxCollider2DRef) _boxCollider2DRef->SetEnabled(false);
  obstacleMode = obstacleModeEnum::NON_RESPONSIVE;
  StartRoutine(AfterDelay(delayToActive, obstacleModeEnum::ACTIVE));
  StartRoutine(AfterDelay(delayToNonResponsive, obstacleModeEnum::NON_RESPONSIVE));
  StartRoutine(AfterDelay(delayToIdle, obstacleModeEnum::IDLE));
}

eng::Routine ObstacleScript::AfterDelay(float seconds, obstacleModeEnum mode) {
  co_await eng::WaitSeconds{seconds};
  if (mode == obstacleModeEnum::ACTIVE) SetHitingActive();
  else StartModeAfterDelay(mode);
}

void ObstacleScript::SetHitingActive() {
  // The mode comes first, so an entry reported while the area is switched on already counts as a
  // hit.
  obstacleMode = obstacleModeEnum::ACTIVE;
  // Switching the area back on reports everyone already standing in it as entering.
  if (_boxCollider2DRef) _boxCollider2DRef->SetEnabled(true);
}

void ObstacleScript::StartModeAfterDelay(obstacleModeEnum mode) { obstacleMode = mode; }

// The blast and the push come before the victim is told apart, so they appear even when it has no
// matching script; only the dizziness is then left out.
void ObstacleScript::Hit(eng::SceneObject& victim) {
  eng::Log::Info(Name() + " punches " + victim.Name());
  PlaySound("FX-GAME-Punch");
  eng::Transform& at = victim.GetTransform();
  eng::Prefabs::Instantiate(GetScene(), LocalizationScript::PATH_SCENE_ELEMENTS + "_Effects/Effect Explossion Variant 1",
                            at.Position(), at.Rotation());
  if (auto* generator = GetScene().FindObjectOfType<LevelGeneratorScript>())
    generator->InstanciatePush(&Object(), "Push Variant 2");
  if (victim.Name() == GameNames::kPlayer) {
    if (auto* mouse = victim.GetComponent<PlayerControllerScript>()) mouse->StartDizzyMode("Obstacle");
  } else if (auto* cat = victim.GetComponent<TheCatScript>()) {
    cat->StartDizzyMode(dizzynessTriggerEnum::KINETIC, true);
  }
}

void ObstacleScript::PlaySound(const std::string& clip) {
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(clip, true);
}
