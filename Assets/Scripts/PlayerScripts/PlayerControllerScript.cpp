/*
 * Runs the mouse as a set of modes, with Update calling one frame routine for the current mode.
 * When active it moves by the joystick, then picks speed, animation and looping sounds from what
 * the teeth and hands are doing. Eating and dizziness are timed: each counts up, tidies up after
 * itself and returns through StartActiveMode. Energy is shared by running, sticky stains and
 * dizziness. Mode changes after start-up go through ChangePlayerMode so that movement sounds stop,
 * while permission to move is switched separately and also depends on the colliders.
 */
#include "PlayerScripts/PlayerControllerScript.h"

#include <algorithm>
#include <charconv>

#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/PlayerRotationRefScript.h"
#include "PlayerScripts/PlayerSpriteAnimationsScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/UI_EnergyBar.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(PlayerControllerScript);

namespace {

// The sounds that loop while the mouse moves, by MovementLoop; none may outlast its movement.
constexpr const char* kMovementLoops[] = {"FX-GAME-Walking", "FX-PLAYER-Running", "FX-GAME-Object Moving",
                                          "FX-PLAYER-Pushing"};
} // namespace

void PlayerControllerScript::Fields(eng::FieldVisitor& f) {
  f.Field("playerEnergyLossSpeed", playerEnergyLossSpeed);
  f.Field("playerSpeedLinearNormal", playerSpeedLinearNormal);
  f.Field("playerSpeedLinearInStickyStain", playerSpeedLinearInStickyStain);
  f.Field("playerSpeedRotation", playerSpeedRotation);
  f.Field("playerTeetch", playerTeetch);
  f.Field("playerDizzyStars", playerDizzyStars);
  f.Field("playerPointIndicator", playerPointIndicator);
  f.Field("particleSystemCheeseBites", particleSystemCheeseBites);
  f.Field("playerHandLeft", playerHandLeft);
  f.Field("playerHandRight", playerHandRight);
}

// ---------------------------------------------------------------- start-up

void PlayerControllerScript::Start() {
  // Must come first: the movement switch, the starting energy and the point indicator below all
  // use these references and skip or fall back when one is null.
  FindReferences();
  playerMode = playerModesEnum::ACTIVE;
  PlayerMovementAllowed(true);
  isPlayerMoving = false;
  _deadStatus = "NA";
  consumingDelayTime = 3.0f;
  dizzyTime = 10.0f;
  playerDirection = "None";
  if (_rigidBody) _rigidBody->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  if (particleSystemCheeseBites) particleSystemCheeseBites->SetActive(false);
  SetInitialPlayerEnergy();
  if (canvasUI_ScriptRef && playerPointIndicator) {
    float shownFor = GameManagerScript::staticSelectedCurrentScene == "1" ? 12.0f : 5.0f;
    // Both routines are started now, side by side, so the hiding does not wait for the showing to
    // finish.
    StartRoutine(canvasUI_ScriptRef->ActivateObjectAfterGivenDelay(playerPointIndicator, 0.1f));
    StartRoutine(canvasUI_ScriptRef->DeactivateObjectByWaitForSeconds(playerPointIndicator, shownFor));
  }
  SetHandsVisible(false);
}

void PlayerControllerScript::FindReferences() {
  eng::Scene& scene = GetScene();
  eng::SceneObject& self = Object();
  _playerRotationRefScript = self.GetComponentInChildren<PlayerRotationRefScript>(true);
  _playerAnimatinsScriptRef = self.GetComponentInChildren<PlayerSpriteAnimationsScript>(true);
  _playerTeethScriptRef = self.GetComponentInChildren<PlayerTeethScript>(true);
  _audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  canvasUI_ScriptRef = scene.FindObjectOfType<CanvasUI_Script>();
  gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  _joistickScript = scene.FindObjectOfType<JoistickScript>();
  _UI_EnergyBarScript = scene.FindObjectOfType<UI_EnergyBar>();
  _rigidBody = GetComponent<eng::RigidBody>();
  _circleCollider = GetComponent<eng::CircleCollider>();
  // Teeth already assigned through the fields are kept; only an empty reference is filled from the
  // teeth script's object.
  if (!playerTeetch && _playerTeethScriptRef) playerTeetch = &_playerTeethScriptRef->Object();
}

void PlayerControllerScript::SetInitialPlayerEnergy() {
  // Without a game manager the level counts as "0" and the method returns just below, so the
  // unchecked use of gameManagerScriptRef further down is reached only when it exists.
  const std::string level = gameManagerScriptRef ? gameManagerScriptRef->currentLevelName : "0";
  if (level == "0" || level == "1") {
    playerEnergy = 50.0f;
    return;
  }
  int number = 0;
  // from_chars reports failure without throwing and stops at the first character that is no digit.
  // Comparing end with the end of the text therefore rejects a name such as "5a", which would
  // otherwise pass as 5.
  auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), number);
  const std::vector<int>& statuses = gameManagerScriptRef->levelsStatusArray;
  // Level N starts with what level N - 1 earned, and the array counts from 0: level 5 reads index
  // 3. If the name or index is unusable, the energy keeps the value it had.
  int index = number - 2;
  if (ec != std::errc() || end != level.data() + level.size() || index < 0 ||
      index >= static_cast<int>(statuses.size())) {
    eng::Log::Error("Cannot find previous level in SetInitialPlayerEnergy()");
    return;
  }
  int previous = statuses[static_cast<size_t>(index)];
  if (previous == 1) {
    playerEnergy = 30.0f;
  } else if (previous >= 2) {
    // Status 1 gives 30, status 2 gives 50 and anything higher 70, while a status of 0 or less
    // falls to the 50 below. The filling sound belongs to a status of 2 or more.
    playerEnergy = previous == 2 ? 50.0f : 70.0f;
    if (_audioManagerScriptRef)
      StartRoutine(_audioManagerScriptRef->PlaySoundAfterGivenDelayInRealtime("FX-GAME-Energy Bar Filling", 0.7f));
  } else {
    playerEnergy = 50.0f;
  }
}

// ---------------------------------------------------------------- every frame

void PlayerControllerScript::Update() {
  // The mode is read once per frame, so a change made inside a case takes effect at the next
  // Update and the rest of that case still runs.
  switch (playerMode) {
  case playerModesEnum::ACTIVE:
    // The order counts: this sets isPlayerMoving, which ApplyMovementDetails reads. The speed is
    // chosen only afterwards, so each move uses the speed set before it.
    MoveFromJoystick();
    ApplyMovementDetails();
    PlayIdleChirp();
    UpdateSkills();
    break;
  case playerModesEnum::INACTIVE: break;
  case playerModesEnum::CONSUME: RunConsumeFrame(); break;
  case playerModesEnum::DIZZY: RunDizzyFrame(); break;
  case playerModesEnum::DEAD: RunDeadFrame(); break;
  }
}

void PlayerControllerScript::OnDisable() {
  // Reaching the finish switches the mouse off: nothing it was doing may go on sounding.
  StopMovementLoops();
  isPlayerMoving = false;
}

void PlayerControllerScript::MoveFromJoystick() {
  bool steered = _joistickScript && _joistickScript->isTouched && _joistickScript->giveCommandToPlayer;
  if (steered && canPlayerMove) {
    // Scaled by the frame time so that the pace does not depend on the frame rate: a direction of
    // length 1 at speed 2 moves 0.04 in a frame of 0.02 s.
    eng::Vector2 step = _joistickScript->directionVector * (playerSpeedLinearNow * GetTime().DeltaTime());
    GetTransform().Translate({step.x, step.y, 0.0f});
    isPlayerMoving = true;
  } else {
    isPlayerMoving = false;
    SetHandsVisible(false);
  }
}

void PlayerControllerScript::ApplyMovementDetails() {
  if (isPlayerMoving) {
    bool pushingBox = _playerTeethScriptRef && _playerTeethScriptRef->isTeethPushingBox;
    bool handUsed = _playerTeethScriptRef && _playerTeethScriptRef->isHandUsed;
    // Pushing with the teeth wins over using the hands when both are reported, and only the hands'
    // case shows the hands.
    if (pushingBox) {
      RunPushingActive();
    } else if (handUsed) {
      SetHandsVisible(true);
      RunPushingActive();
    } else {
      RunPushingInactive();
    }
  } else {
    // Emptied while standing, so that a push begun from rest goes through its half second of
    // run-in again.
    _pushAnimationCounter = 0.0f;
    PlayIdleAnimation();
    StopMovementLoops();
  }
  // This clock runs while moving too and starts over after about 10 s. PlayIdleAnimation splits it
  // at 5 s, so the two idle animations take turns of about five seconds.
  if (_idleAnimationCounter < 10.0f) _idleAnimationCounter += GetTime().DeltaTime();
  else _idleAnimationCounter = 0.0f;
}

void PlayerControllerScript::PlayIdleAnimation() {
  PlayAnimation(_idleAnimationCounter > 5.0f ? "Animation_Player_Idle" : "Animation_Player_Idle_2");
}

void PlayerControllerScript::RunPushingActive() {
  // For the first half second a push still looks and moves like walking or running, so a brief
  // touch does not flash the push animation. After that this method sets no speed, and
  // playerSpeedLinearNow keeps the last one chosen.
  if (_pushAnimationCounter < 0.5f) {
    _pushAnimationCounter += GetTime().DeltaTime();
    SetPlayerSpeedDynamicaly();
    return;
  }
  PlayAnimation("Animation_Player_Push");
  if (_playerTeethScriptRef && _playerTeethScriptRef->isTeethMovingAnObject) {
    PlayLoop(MovementLoop::ObjectMoving);
    PlayLoop(MovementLoop::Pushing);
  } else {
    // Pressing something that does not give way makes no pushing noise.
    StopPushingLoops();
  }
}

void PlayerControllerScript::RunPushingInactive() {
  SetHandsVisible(false);
  StopPushingLoops();
  SetPlayerSpeedDynamicaly();
}

void PlayerControllerScript::SetPlayerSpeedDynamicaly() {
  float dt = GetTime().DeltaTime();
  bool runningRequested = _joistickScript && _joistickScript->_isRequestingRunning;
  // The stain comes before running: it sets its own speed and costs energy whether or not running
  // is asked for. The speed in it stays the same when the energy is used up.
  if (_isStuckedInStickyStain) {
    playerSpeedLinearNow = playerSpeedLinearInStickyStain;
    SubstractPlayerEnergy(playerEnergyLossSpeed * dt);
    isPlayerEnergyConsumedByRunning = true;
    PlayAnimation("Animation_Player_Walk");
    return;
  }
  if (runningRequested && playerEnergy > 0.0f) {
    // Running adds to the normal speed and does not multiply it; 0.9 is used when there is no game
    // manager.
    playerSpeedLinearNow = playerSpeedLinearNormal + (gameManagerScriptRef ? gameManagerScriptRef->controlsRunningBuffor : 0.9f);
    SubstractPlayerEnergy(playerEnergyLossSpeed * dt);
    isPlayerEnergyConsumedByRunning = true;
    PlayAnimation("Animation_Player_Run");
    // The other gait's loop is stopped before this one starts, here and in the walking case below,
    // so a change of gait does not leave both sounding.
    StopLoop(MovementLoop::Walking);
    PlayLoop(MovementLoop::Running);
    return;
  }
  // Only reached with no energy left. The mouse then walks although running is still asked for.
  if (runningRequested) playerEnergy = 0.0f;
  playerSpeedLinearNow = playerSpeedLinearNormal;
  isPlayerEnergyConsumedByRunning = false;
  PlayAnimation("Animation_Player_Walk");
  StopLoop(MovementLoop::Running);
  PlayLoop(MovementLoop::Walking);
}

// Contacts come in every mode; only a mouse that walks may start walking or running from them.
void PlayerControllerScript::ChooseSpeedWhenActive() {
  if (playerMode == playerModesEnum::ACTIVE) SetPlayerSpeedDynamicaly();
}

void PlayerControllerScript::PlayIdleChirp() {
  _playerSoundCounter += GetTime().DeltaTime();
  // The counter moves only in active mode, so eating or being dizzy holds the chirp back without
  // losing the time already counted.
  if (_playerSoundCounter <= 7.0f) return;
  _playerSoundCounter = 0.0f;
  PlaySound("FX-PLAYER-Happy " + std::to_string(GetRandom().IntInclusive(1, 2)));
}

void PlayerControllerScript::UpdateSkills() {
  if (canvasUI_ScriptRef && canvasUI_ScriptRef->buttonAction_1)
    canvasUI_ScriptRef->buttonAction_1->SetActive(playerEnergy > 0.0f);
}

void PlayerControllerScript::PlayLoop(MovementLoop loop) {
  // The enum value is both the bit number and the index into kMovementLoops, so enum and table
  // must keep the same order. The bit is what later lets StopLoop act.
  _startedLoops |= 1u << static_cast<unsigned>(loop);
  PlaySound(kMovementLoops[static_cast<size_t>(loop)]);
}

// Only loops this mouse started are stopped, so a resting mouse asks nothing of the sound table.
void PlayerControllerScript::StopLoop(MovementLoop loop) {
  unsigned bit = 1u << static_cast<unsigned>(loop);
  if (!(_startedLoops & bit)) return;
  // Cleared before the sound manager is checked, so the record is right even when there is none.
  _startedLoops &= ~bit;
  if (_audioManagerScriptRef) _audioManagerScriptRef->StopSound(kMovementLoops[static_cast<size_t>(loop)]);
}

void PlayerControllerScript::StopPushingLoops() {
  StopLoop(MovementLoop::ObjectMoving);
  StopLoop(MovementLoop::Pushing);
}

void PlayerControllerScript::StopMovementLoops() {
  StopLoop(MovementLoop::Walking);
  StopLoop(MovementLoop::Running);
  StopPushingLoops();
}

// ---------------------------------------------------------------- modes

void PlayerControllerScript::ChangePlayerMode(playerModesEnum mode) {
  // A dead or switched-off mouse makes no movement noise, whatever mode it came from.
  bool silenced = mode == playerModesEnum::DEAD || mode == playerModesEnum::INACTIVE;
  // The old mode is needed for this test, so playerMode is assigned last. Going from dizzy to
  // dizzy, or from eating back to active, skips the block. canPlayerMove is not touched here and
  // is left to the callers.
  if ((playerMode == playerModesEnum::ACTIVE && mode != playerModesEnum::ACTIVE) || silenced) {
    StopMovementLoops();
    isPlayerMoving = false;
    isPlayerEnergyConsumedByRunning = false;
  }
  playerMode = mode;
}

void PlayerControllerScript::StartActiveMode() {
  ChangePlayerMode(playerModesEnum::ACTIVE);
  // A mouse whose colliders are still off after being caught gets its movement back with them.
  if (_areCollidersEnabled) PlayerMovementAllowed(true);
}

void PlayerControllerScript::StartConsumeMode() {
  // A mouse that is already eating or dizzy is turned away, so touching the cheese again does not
  // restart the timer or add more bites.
  if (playerMode != playerModesEnum::ACTIVE) return;
  _consumingCounter = 0.0f;
  ChangePlayerMode(playerModesEnum::CONSUME);
  PlayerMovementAllowed(false);
  // Holds the body in place during the meal. StopConsumeMode is what releases it, so a meal that
  // is cut short has to go through there as well.
  if (_rigidBody) _rigidBody->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
  PlayAnimation("Animation_Player_Eat");
  // The last bite, at 2.6 s, falls within the 3 s that Start sets for a meal. Each bite draws its
  // own sound variant.
  for (float delay : {0.2f, 0.7f, 1.2f, 1.6f, 1.9f, 2.6f})
    PlaySoundAfterDelay("FX-PLAYER-Bite " + std::to_string(GetRandom().IntInclusive(1, 4)), delay);
}

void PlayerControllerScript::RunConsumeFrame() {
  _consumingCounter += GetTime().DeltaTime();
  if (_consumingCounter <= consumingDelayTime) return;
  // Tidying up comes first, so the body is free again before movement is allowed.
  StopConsumeMode(true);
  StartActiveMode();
}

void PlayerControllerScript::StopConsumeMode(bool wasCompleted) {
  _consumingCounter = 0.0f;
  if (_playerTeethScriptRef) _playerTeethScriptRef->isTeethTouchingChease = false;
  if (particleSystemCheeseBites) particleSystemCheeseBites->SetActive(false);
  SetBodyConstraintsFree();
  // A meal broken off gets the same tidying but no completion sounds. The mode is left alone
  // either way and is the caller's to set.
  if (!wasCompleted) return;
  PlaySound("FX-PLAYER-Eating Completed");
  PlayHappySoundAfterDelay(1.0f);
}

void PlayerControllerScript::StartDizzyMode(const std::string& givenReason) {
  // A mouse that is eating cannot be made dizzy. One that is dizzy already can be hit again, which
  // restarts the count with the new reason's time and energy loss.
  if (playerMode != playerModesEnum::ACTIVE && playerMode != playerModesEnum::DIZZY) return;
  ChangePlayerMode(playerModesEnum::DIZZY);
  _dizzyCounter = 0.0f;
  // Reset on each hit, because an earlier reason may have left 15 or 20 here and not every branch
  // below sets a time.
  dizzyTime = 10.0f;
  PlayerMovementAllowed(false);
  if (playerDizzyStars) playerDizzyStars->SetActive(true);
  // The multiplier is energy lost per second, so a full spell costs about 15 * 3 = 45 here, 20 for
  // a sound wave, 15 for an obstacle and 20 * 1.2 = 24 for a stopper. The reasons must match
  // letter for letter; any other still makes the mouse dizzy, costs about 20 and is logged.
  if (givenReason == "ElectrickDischarge") {
    dizzyTime = 15.0f;
    _energyRemovalMultiplier = 3.0f;
    PlayAnimation("Animation_Player_ElectricShock");
  } else if (givenReason == "Sound Wave") {
    _energyRemovalMultiplier = 2.0f;
    PlayAnimation("Animation_Player_KineticShock");
  } else if (givenReason == "Obstacle") {
    _energyRemovalMultiplier = 1.5f;
    PlayAnimation("Animation_Player_KineticShock");
  } else if (givenReason == "Stopper") {
    dizzyTime = 20.0f;
    _energyRemovalMultiplier = 1.2f;
    PlayAnimation("Animation_Player_KineticShock");
  } else {
    _energyRemovalMultiplier = 2.0f;
    PlayAnimation("Animation_Player_Dizzy");
    eng::Log::Error("Player dizzy mode spowodowany nieznaną przyczyną");
  }
  PlaySound("FX-PLAYER-Hurted");
}

void PlayerControllerScript::RunDizzyFrame() {
  float dt = GetTime().DeltaTime();
  // Running out of energy does not end the spell; only the time does.
  SubstractPlayerEnergy(_energyRemovalMultiplier * dt);
  _dizzyCounter += dt;
  if (_dizzyCounter <= dizzyTime) return;
  StopDizzyMode(true);
  StartActiveMode();
}

void PlayerControllerScript::StopDizzyMode(bool wasCompleted) {
  // Like StopConsumeMode this changes neither mode nor movement, so RunDizzyFrame calls
  // StartActiveMode after it.
  _dizzyCounter = 0.0f;
  if (playerDizzyStars) playerDizzyStars->SetActive(false);
  if (wasCompleted) PlayHappySoundAfterDelay(1.0f);
}

// ---------------------------------------------------------------- energy

eng::Routine PlayerControllerScript::AddPlayerEnergy(float addedEnergy, float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  // Applied after the wait, to the energy the mouse has by then. A value below zero is lifted to
  // zero first, so that the whole gain counts: -2 plus 10 gives 10, not 8. The sum is capped at
  // kMaxEnergy.
  playerEnergy = std::min(kMaxEnergy, std::max(0.0f, playerEnergy) + addedEnergy);
  PlaySound("FX-GAME-Energy Bar Filling");
}

void PlayerControllerScript::SubstractPlayerEnergy(float substractedEnergy) {
  playerEnergy = std::max(0.0f, playerEnergy - substractedEnergy);
}

// ---------------------------------------------------------------- movement switches

void PlayerControllerScript::PlayerMovementAllowed(bool givenStatus) {
  // Walking and turning are switched together, so a held mouse does not turn on the spot.
  canPlayerMove = givenStatus;
  if (_playerRotationRefScript) _playerRotationRefScript->canPlayerRotate = givenStatus;
}

eng::Routine PlayerControllerScript::SetPlayerColidersAfterGivenDelay(bool isPlayerInteractive, float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  // Colliders first: a saved mouse must be solid again before it can walk.
  SetCollidersEnabled(isPlayerInteractive);
  // Taking movement away applies in every mode, giving it back only in active mode. A mouse still
  // dizzy when its colliders return gets its movement later from StartActiveMode, which in turn
  // checks the colliders; whichever comes second grants it.
  if (!isPlayerInteractive || playerMode == playerModesEnum::ACTIVE) PlayerMovementAllowed(isPlayerInteractive);
}

void PlayerControllerScript::SetCollidersEnabled(bool enabled) {
  // Noted even when there is no collider to switch, since StartActiveMode goes by this flag and
  // not by the colliders themselves.
  _areCollidersEnabled = enabled;
  if (_circleCollider) _circleCollider->SetEnabled(enabled);
  if (_playerTeethScriptRef)
    for (eng::Collider* mouth : _playerTeethScriptRef->Object().GetComponents<eng::Collider>()) mouth->SetEnabled(enabled);
}

void PlayerControllerScript::SetBodyConstraintsFree() {
  if (!_rigidBody) return;
  // Lifts the full freeze set for eating and ends with only rotation frozen, the same state Start
  // sets up.
  _rigidBody->SetConstraints(eng::RigidBodyConstraints::None);
  _rigidBody->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
}

// ---------------------------------------------------------------- helpers

void PlayerControllerScript::SetHandsVisible(bool visible) {
  if (playerHandLeft) playerHandLeft->SetActive(visible);
  if (playerHandRight) playerHandRight->SetActive(visible);
}

void PlayerControllerScript::PlayAnimation(const std::string& state) {
  if (_playerAnimatinsScriptRef && _playerAnimatinsScriptRef->playerAnimator) _playerAnimatinsScriptRef->playerAnimator->Play(state);
}

void PlayerControllerScript::PlaySound(std::string_view name, bool isOverlappingAllowed) {
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, isOverlappingAllowed);
}

void PlayerControllerScript::PlaySoundAfterDelay(const std::string& name, float givenDelay) {
  if (_audioManagerScriptRef) StartRoutine(_audioManagerScriptRef->PlaySoundAfterGivenDelayExcludingPausedPeriod(name, givenDelay));
}

void PlayerControllerScript::PlayHappySoundAfterDelay(float givenDelay) {
  // The variant is drawn now, when the sound is scheduled, not when it plays.
  PlaySoundAfterDelay("FX-PLAYER-Happy " + std::to_string(GetRandom().IntInclusive(1, 2)), givenDelay);
}

eng::Vector2 PlayerControllerScript::PositionXY() const { return GetTransform().Position().xy(); }
