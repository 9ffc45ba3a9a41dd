#pragma once
#include "engine/core/Component.h"

class JoistickScript;

// Carries the mouse's picture (and its mouth) and turns it smoothly towards the steering
// direction; the player object itself never turns.
class PlayerRotationRefScript : public eng::Component {
public:
  // The turning speed after a teleport: a full turn at once.
  static constexpr float kInstantTurnSpeed = 1000.0f;

  bool canPlayerRotate = true;
  float _playerSpeedRotation = 10.0f;
  eng::SceneObject* playersRotationTarget = nullptr;
  eng::SceneObject* _player = nullptr;
  JoistickScript* _joistickScript = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  // One smoothing step towards the target: the share frame time x speed (at most all) of the turn.
  void RotateTowards(eng::SceneObject* targetObject, float speed);
  void RotatePlayerAfterTeleport(eng::SceneObject* targetObject);
  // The same step for any object: the voice zone turns by it too.
  static void TurnTowards(eng::Transform& turned, eng::Vector2 target, float share);
};
