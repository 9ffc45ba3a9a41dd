#pragma once
#include "ObjectScripts/obstacleModeEnum.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
class BoxCollider;
} // namespace eng
class AudioManagerScript;

// A punching box set into a wall. The mouse or a cat walking into the corridor tile in front of it
// sets it off; a second later its glove shoots out and, for a second, knocks dizzy whoever stands
// in that tile (the mouse or a cat body, nothing else), with an explosion and a push wave. A
// second after that it is armed again.
class ObstacleScript : public eng::Component {
public:
  obstacleModeEnum obstacleMode = obstacleModeEnum::IDLE;
  eng::Animator* obstacleAnimator = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  eng::BoxCollider* _boxCollider2DRef = nullptr;
  float delayToActive = 1.0f;
  float delayToNonResponsive = 2.0f;
  float delayToIdle = 3.0f;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

  void ReactOnEntering();
  void SetHitingActive();
  void StartModeAfterDelay(obstacleModeEnum mode);

private:
  void Hit(eng::SceneObject& victim);
  void PlaySound(const std::string& clip);
  eng::Routine AfterDelay(float seconds, obstacleModeEnum mode);
};
