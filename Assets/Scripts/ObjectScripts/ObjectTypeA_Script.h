#pragma once
#include "PlayerScripts/UsableObjectReactionsToMouse.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// Food or drink the mouse pushes into a cat's way (a usable object of type A): a cat that takes it
// eats or drinks it for a while and leaves it empty. Its marker shows while it lies under a tunnel.
class ObjectTypeA_Script : public eng::Component, public UsableObjectReactionsToMouse {
public:
  bool isConsumedNowByCat = false;
  eng::Animator* animatorRef = nullptr;
  eng::SceneObject* pointIndicator = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  bool IsConsumedNowByCat() const override { return isConsumedNowByCat; }

  // After `givenDelay` seconds of game time the circle collider's radius is divided by `divisionFactor`.
  void RerurnRadiusToOriginal(float divisionFactor, float givenDelay);

private:
  void ShowPointIndicatorUnderTunnel(eng::Collider& other, bool show);
};
