#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PlayerScripts/CatReactionsToMouse.h"
#include "TheCatScripts/dizzynessTriggerEnum.h"
#include "TheCatScripts/usedObjectTypeEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace eng {
class Animator;
class CapsuleCollider;
class RigidBody;
} // namespace eng
class AudioManagerScript;
class CanvasUI_Script;
class GameManagerScript;
class TheCatTeethScript;

// The cat on "Cat Body": a mode machine ("Idle", "Sniff", "Hunt", "Dizzy", "Consume", "Tangled",
// "Succeded", and the unused "Walk" and "Sleep"). Each frame it runs the step of its mode; every
// change of mode goes through a start operation that refuses unsuitable modes, leaves the current
// one and sets the new one up. Its senses (sight, rays, mouth, centre, walk detectors) are child
// objects with bodies of their own that report here.
class TheCatScript : public eng::Component, public CatReactionsToMouse {
public:
  static constexpr float kArmingDelay = 1.5f;
  static constexpr float kHuntGiveUp = 5.0f;
  static constexpr float kConsumeSeconds = 24.0f;
  static constexpr float kTakePositionSeconds = 0.35f;
  static constexpr float kDizzyCountdownBeforeEnd = 3.0f;
  static constexpr float kEscapeForce = 450.0f;
  static constexpr int kDetectorCount = 5;
  enum Detector { LEFT = 0, FRONT_LEFT = 1, FRONT = 2, FRONT_RIGHT = 3, RIGHT = 4 };

  // Wired on the template.
  eng::SceneObject* catTeeth = nullptr;
  eng::SceneObject* dizzyStars = nullptr;
  eng::SceneObject* shadowTop = nullptr;
  eng::SceneObject* shadowBottom = nullptr;
  eng::SceneObject* catSightRangeIndicator = nullptr;
  eng::SceneObject* huntDestination = nullptr;
  eng::SceneObject* walkDestination = nullptr;
  eng::SceneObject* returnSniffDestination = nullptr;
  eng::SceneObject* returnSniffHalfDestination = nullptr;
  eng::SceneObject* catLeftSide = nullptr;
  eng::SceneObject* catRightSide = nullptr;
  eng::SceneObject* eyesSpawnPlace = nullptr;
  std::vector<eng::SceneObject*> detectorsArray;
  std::vector<eng::SceneObject*> raysArray;

  // Found and taken.
  TheCatTeethScript* catTeethRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  GameManagerScript* gameManagerScriptRef = nullptr;
  CanvasUI_Script* canvasUI_ScriptRef = nullptr;
  eng::RigidBody* catsRigidbody2D = nullptr;
  eng::Animator* catAnimator = nullptr;
  eng::Animator* catBottonShadowAnimator = nullptr;

  bool isCatActive = false;
  bool isCatVisible = false;
  std::string catMode = "Idle";
  float _idleCounter = 0.0f;
  float howOftenStartSniffing = 5.0f;
  float catRunSpeedNormal = 1.7f;
  float catRunSpeedInStickyStain = 1.7f / 3.0f;
  float catRunSpeed = 1.7f;
  float hDelay = kHuntGiveUp;
  float huntCounter = 0.0f;
  float huntHelpCounter = 0.0f;
  float catWalkSpeed = 0.8f;
  std::string sniffStatus = "NA";
  int catMaxSniffDist = 10;
  int currentStep = 0;
  bool isReconnesansSniffing = true;
  bool isEnemyKeenToRetunr = true;
  int catMaxSniffDistReconnesans = 4;
  float _sniffCounter = 0.0f;
  int _randomSide = 0;
  std::string huntedObjName = "NA";
  int huntedObjInstanceID = 0;
  float _dizzyCounter = 0.0f;
  float _dizzyDelay = 30.0f;
  eng::SceneObject* usedCollObjectNow = nullptr;
  usedObjectTypeEnum usedObjectType = usedObjectTypeEnum::NONE;
  float usageTimeCounter = 0.0f;
  std::string usageStatus = "NA";
  float sleepDelay = 10.0f;
  float _sleepCounter = 0.0f;
  // The first seconds' arming is over.
  bool _isSettled = false;
  bool _warnedNoStopperBuffer = false;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  // Whether a start call for `newMode` is taken while the cat is in `currentMode`.
  static bool AcceptsStart(const std::string& newMode, const std::string& currentMode);
  // The identity a sensed collider is hunted by.
  static int IdentityOf(const eng::Collider& collider);

  // Modes.
  void StartIdleMode() override;
  void StartSniffMode();
  void StartHuntMode(float givenDelay) override;
  void StartDizzyMode(dizzynessTriggerEnum givenTrigerType, bool isEnemyTraumatized);
  void StartConsumeMode();
  void StartTangledMode();
  void SetFinalTangledMode();
  void StartSuccededMode() override;
  void StartSleepMode();
  void StartWalkMode();
  void StopHuntMode();
  void StopCurrentCatModeToStartWIth(const std::string& nextMode);
  void SetCatToBeDangerous(bool isDangerous) override;
  void SetCatSkills(int givenLevel);
  void SetHuntParametersIfHuntingingPossible(eng::Collider& noticedObject);
  void SpawnRayToTargetInRange(eng::SceneObject* targettedObject);
  void PlaySoudCatTrapCrash();

  // Movement (the sniffing walk, steering, escapes and pushes).
  void RotateTowardDestination(float givenSpeed, eng::SceneObject* givenDestination);
  void MoveTowardsDestination(float givenSpeed, eng::SceneObject* givenDestination);
  void RotateTheCatByDegree();
  void ExecuteSniffMode();
  void SetTheSniffStepDoned();
  void HelpToOvercomeTheObstickle();
  void SetDetectorsActivity(bool givenStatus);
  void SlideEnemyAround();
  void EnemyBeingPoisoned();
  void UpdateShadows();
  // Which detector the wall escape pushes away from, by the touched flags of the four side
  // detectors; -1 when the sides are even (the caller then tosses a coin).
  static int EscapeSide(bool left, bool frontLeft, bool frontRight, bool right);

  // CatReactionsToMouse.
  const std::string& CatMode() const override { return catMode; }
  eng::SceneObject* HuntDestination() const override { return huntDestination; }
  void StunAfterMouseRescue() override { StartDizzyMode(dizzynessTriggerEnum::KINETIC, false); }

  // Sight rays in flight now.
  int RaysInFlight() const;
  float FrameTime() const;

private:
  void ExecuteIdleMode();
  void ExecuteHuntMode();
  void ExecuteDizzyMode();
  void ExecuteConsumeMode();
  void ExecuteSleepMode();
  void StopDizzyMode();
  void StopConsumeMode();
  void StopSniffMode();
  void TakeTarget(eng::Collider& noticed);
  void SwitchOffRays();
  void AnimateCat(const std::string& state);
  void PlaySound(std::string_view name, bool overlapping = false);
  void PlaySoundLater(const std::string& name, float delay);
  void SetActive(eng::SceneObject* object, bool active);
  void FreezeCat(bool frozen);
  void SearchNextSniffStep();
  void RunSniffStepTimer();
  bool DetectorTouched(int index) const;
  void PushForward(float force, float torque);
  eng::Vector2 FacingVector() const;
  void ReactToStopper(eng::SceneObject& stopper);
  int LevelNumber() const;
  bool IsVariantB() const;
  eng::Routine SetCatToBeDangerousWithDelay(bool isDangerous, float delay);
  eng::Routine InstanciateSoudVaveWithDelay(float delay);
  eng::Routine PushLater(float delay, float force, float torque);
  void PlaceShadows();
  // The latest change stamp of the cat's and its shadows' world poses.
  uint64_t ShadowsPoseVersion() const;

  uint64_t _shadowsSteadyAt = 0;
};
