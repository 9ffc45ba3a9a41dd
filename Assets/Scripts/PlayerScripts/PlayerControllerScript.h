#pragma once
#include <string>
#include <string_view>

#include "engine/assets/FieldVisitor.h"
#include "PlayerScripts/SharedContacts.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace eng {
class CircleCollider;
class RigidBody;
} // namespace eng
class AudioManagerScript;
class CanvasUI_Script;
class GameManagerScript;
class JoistickScript;
class PlayerRotationRefScript;
class PlayerSpriteAnimationsScript;
class PlayerTeethScript;
class UI_EnergyBar;

// The mouse's modes. Only ACTIVE steers; DEAD and INACTIVE (the finish) never come back in a scene.
enum class playerModesEnum { ACTIVE = 0, INACTIVE = 1, CONSUME = 2, DIZZY = 3, DEAD = 4 };
ENG_ENUM_NAMES(playerModesEnum, "ACTIVE", "INACTIVE", "CONSUME", "DIZZY", "DEAD");

// The mouse the user steers: its mode, movement from the joystick, energy, what its body runs
// into, being caught and saved, and the whole death sequence up to the game over.
class PlayerControllerScript : public eng::Component {
public:
  static constexpr float kMaxEnergy = 100.0f;

  playerModesEnum playerMode = playerModesEnum::INACTIVE;
  bool isPlayerMoving = false;
  bool canPlayerMove = true;
  float playerEnergy = 50.0f;
  float playerEnergyLossSpeed = 0.9f;
  float _energyRemovalMultiplier = 2.0f;
  float playerSpeedLinearNow = 2.0f;
  float playerSpeedLinearNormal = 2.0f;
  float playerSpeedLinearInStickyStain = 0.7f;
  float playerSpeedRotation = 10.0f;
  bool _isStuckedInStickyStain = false;
  std::string _deadStatus = "NA";
  float _aCounter = 0.0f;
  float _consumingCounter = 0.0f;
  float consumingDelayTime = 3.0f;
  float _dizzyCounter = 0.0f;
  float dizzyTime = 10.0f;
  float _playerSoundCounter = 0.0f;
  float _idleAnimationCounter = 0.0f;
  float _pushAnimationCounter = 0.0f;
  eng::SceneObject* myKillerObject = nullptr;
  // Times the mouse was caught in this level, rescued or not (reported on the run's result line).
  int timesCaught = 0;
  eng::SceneObject* touchedObject = nullptr;
  bool isPlayerEnergyConsumedByRunning = false;
  bool isPlayerEnergyConsumedByPushing = false;
  std::string playerDirection = "None";
  eng::SceneObject* playerTeetch = nullptr;
  eng::SceneObject* playerDizzyStars = nullptr;
  eng::SceneObject* playerPointIndicator = nullptr;
  eng::SceneObject* particleSystemCheeseBites = nullptr;
  eng::SceneObject* playerHandLeft = nullptr;
  eng::SceneObject* playerHandRight = nullptr;

  PlayerRotationRefScript* _playerRotationRefScript = nullptr;
  PlayerSpriteAnimationsScript* _playerAnimatinsScriptRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  CanvasUI_Script* canvasUI_ScriptRef = nullptr;
  PlayerTeethScript* _playerTeethScriptRef = nullptr;
  GameManagerScript* gameManagerScriptRef = nullptr;
  JoistickScript* _joistickScript = nullptr;
  UI_EnergyBar* _UI_EnergyBarScript = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Modes.
  void StartActiveMode();
  bool isConsumingStartPossible() const { return playerMode == playerModesEnum::ACTIVE; }
  void StartConsumeMode();
  void StopConsumeMode(bool wasCompleted);
  void StartDizzyMode(const std::string& givenReason);
  void StopDizzyMode(bool wasCompleted);
  // Leaves ACTIVE for another mode: the looping movement sounds stop and the mouse stands still.
  void ChangePlayerMode(playerModesEnum mode);

  // Caught, saved or dying.
  void PromptRecoveryLifeIfExists(eng::SceneObject* theKillerObject);
  void CancelRecoveryLifeProcess();
  void ExecuteRecoveryLifeOnPlayerSuccesfully();
  void StartDeadMode();
  bool IsWaitingForRescue() const { return _isWaitingForRescue; }

  // Energy.
  eng::Routine AddPlayerEnergy(float addedEnergy, float givenDelay);
  void SubstractPlayerEnergy(float substractedEnergy);

  void StepBackFromTouchedObject();
  void PlayerMovementAllowed(bool givenStatus);
  void TeleportPlayerPositionXY(eng::SceneObject* teleportedPlace);
  eng::Routine SetPlayerColidersAfterGivenDelay(bool isPlayerInteractive, float givenDelay);
  eng::Routine EnableMovementAfterTeleport(float givenDelay);

  // The energy a level starts with, from the stored result of the level before it (see Start).
  void SetInitialPlayerEnergy();
  // Speed, energy drain, animation and sounds for the way the mouse moves now.
  void SetPlayerSpeedDynamicaly();
  void ChooseSpeedWhenActive();

private:
  void FindReferences();
  void MoveFromJoystick();
  void ApplyMovementDetails();
  void RunPushingActive();
  void RunPushingInactive();
  void PlayIdleAnimation();
  void PlayIdleChirp();
  void UpdateSkills();
  void RunConsumeFrame();
  void RunDizzyFrame();
  void RunDeadFrame();
  void MoveTowardsKiller();
  enum class MovementLoop { Walking, Running, ObjectMoving, Pushing };
  void PlayLoop(MovementLoop loop);
  void StopLoop(MovementLoop loop);
  void StopPushingLoops();
  void StopMovementLoops();
  void StopRunningAndWalkingSounds();
  void SetHandsVisible(bool visible);
  void PlayAnimation(const std::string& state);
  void PlaySound(std::string_view name, bool isOverlappingAllowed = false);
  void PlaySoundAfterDelay(const std::string& name, float givenDelay);
  void PlayHappySoundAfterDelay(float givenDelay);
  void Teleport(eng::SceneObject& entrance);
  void ElectricShock(eng::SceneObject& flash);
  void SpiderBite(eng::SceneObject& stopper);
  void SetCollidersEnabled(bool enabled);
  void SetAllCatsHarmless();
  void FreezeCompletely(eng::SceneObject* object);
  void SetBodyConstraintsFree();
  eng::Vector2 PositionXY() const;

  eng::RigidBody* _rigidBody = nullptr;
  eng::CircleCollider* _circleCollider = nullptr;
  bool _isWaitingForRescue = false;
  bool _areCollidersEnabled = true;
  SharedContacts _contacts;
  unsigned _startedLoops = 0; // bits by MovementLoop
};
