#pragma once
#include "PlayerScripts/MouseTrapReactionsToMouse.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// A mouse trap: it snaps once, on whatever runs into it first. A mouse is caught, a cat is stunned
// (unless it is already wrapped up), a balloon bursts; anything else just uses the trap up. Snapped,
// it lies flat and whatever comes later passes over it.
class MouseTrapScript : public eng::Component, public MouseTrapReactionsToMouse {
public:
  static constexpr int kClosedTrapLayer = 10;

  eng::Animator* trapAnimator = nullptr;
  bool isOpen = true;
  eng::SceneObject* deadMausePlace = nullptr;
  eng::SceneObject* trapBufforArea = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void CloseTheTrap();
  eng::SceneObject* DeadMausePlace() const override { return deadMausePlace; }

private:
  void SnapOn(eng::SceneObject& body);
};
