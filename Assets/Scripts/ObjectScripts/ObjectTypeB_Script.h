#pragma once
#include "ObjectScripts/MissingPartLog.h"
#include "ObjectScripts/pushingTypeEnum.h"
#include "engine/core/Component.h"

namespace eng {
class RigidBody;
}
class AudioManagerScript;
class JoistickScript;

// A thing the mouse pushes into a cat's way that dazes it ("-D-": a balloon, a banana, soap, chili,
// a mushroom, a battery) or tangles it ("-T-": wool, toilet paper, bubble gum). Pushed, it spins or
// turns away from the mouse; taken by a cat, it rides spinning into the cat's paws for six seconds
// and is gone, except a battery, which is left lying spent.
class ObjectTypeB_Script : public eng::Component {
public:
  static constexpr float kRideSeconds = 6.0f;
  static constexpr float kRideSpeed = 0.2f;
  static constexpr float kRideSpinDegreesPerSecond = 200.0f;
  static constexpr float kShadowBottomDrop = 0.03f;
  static constexpr int kUsedObjectLayer = 15;

  pushingTypeEnum pushingType = pushingTypeEnum::NONE;
  float torqueForce = 2.0f;
  eng::SceneObject* joystick = nullptr;
  JoistickScript* _joistickScriptRef = nullptr;
  bool isObjectBeingUsedByCatNow = false;
  eng::SceneObject* CatWhichGotThisObject = nullptr;
  float counter = 0.0f;
  eng::RigidBody* _rigidBodyRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  eng::SceneObject* shadowTop = nullptr;
  eng::SceneObject* shadowBottom = nullptr;
  eng::SceneObject* pointIndicator = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // The cat's mouth took it: the ride to that cat begins.
  void TakenByCat(eng::SceneObject* catBody);
  void BaloonExplossion();
  void BatteryDischarge();
  void BatterySparksSound();
  void DeactivateParentContainer();
  void IsObjectBeingPlayedByCat(bool givenStatus);
  void MoveAndRotateTowardsCat(eng::SceneObject* givenDestination, float givenSpeed);
  void CorrectInitialPosition();
  void RerurnRadiusToOriginal(float divisionFactor, float givenDelay);

private:
  void ReactToPush(eng::SceneObject& pusher);
  void EndRide();
  void LeaveSpentBattery();
  void PlaceShadows();
  void PlaySound(const char* name);
  MissingPartLog missing_;
};
