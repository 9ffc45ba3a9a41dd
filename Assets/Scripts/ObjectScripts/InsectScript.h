#pragma once
#include <string>

#include "ObjectScripts/MissingPartLog.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace eng {
class Animator;
class CircleCollider;
} // namespace eng
class AudioManagerScript;
class GameManagerScript;

// A butterfly, a ladybird or a dragonfly resting in the maze. It fidgets now and then; when the
// mouse, a cat or a pushed object touches it, it takes off once and for all towards its kind's
// flight target, speeding up late in its flight, while every cat that has it in sight may chase
// it. It vanishes at a vanishing point or after twenty seconds of flight.
class InsectScript : public eng::Component {
public:
  // While flying its touch zone grows this wide, so cats notice it from afar.
  static constexpr float kFlyingRadius = 4.0f;
  // A flying insect is drawn over the cats, the border and the tunnel roofs it flies over (the
  // drawing order comes before nearness to the camera).
  static constexpr int kFlyingSortingOrder = 75;
  // Under a vanishing point whose name also holds "Wall", an insect vanishes only this early in its flight.
  static constexpr float kWallVanishingSeconds = 10.0f;

  GameManagerScript* _gameManagerScriptRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  bool isInsectFlyingAway = false;
  float _insectsSpeed = 2.0f;
  eng::SceneObject* _flightTarget = nullptr;
  float _insectLifetime = 20.0f;
  float _insectLifetimeCounter = 20.0f;
  float _insectIdleAnimationCounter = 0.0f;
  eng::SceneObject* insectShadow = nullptr;
  bool _isShadowSetOnPosition = false;
  float _offsetZ = 0.0f;
  eng::Animator* insectAnimator = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;

  void ActivateTheInsect();
  void DeactivateTheInsect(bool isLandingForGood);
  // The name of the flight target for an insect of this name ("" for none of the three kinds).
  static std::string FlightTargetNameFor(const std::string& insectName);

private:
  void Rest();
  void Fly();
  void FlyTowardsTarget(float dt);
  void DropShadow(float dt);
  void PlaceShadow();
  bool Disturbs(const eng::SceneObject& other) const;
  float FlownSeconds() const { return _insectLifetime - _insectLifetimeCounter; }

  // Where the shadow lies from the insect, in the world's directions.
  eng::Vector2 shadowOffset_;
  bool started_ = false;
  MissingPartLog missing_;
};
