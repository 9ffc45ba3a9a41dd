#pragma once
#include "engine/core/Component.h"

class TheCatScript;

// One sight ray of a cat's pool: a small trigger that flies from the cat's eyes to what the cat
// glimpsed, following it as it moves. The first mouse or usable object it touches is reported to
// the cat; a wall stops it (the line of sight is blocked). It also goes out on reaching its target,
// when the target is gone, when it leaves the screen and after the longest flight a ray needs, so
// the pool never runs dry.
class TheCatRaycastScript : public eng::Component {
public:
  // Longer than any flight across a cat's sight area, with a margin for a target moving away.
  static constexpr float kMaxLifeSeconds = 1.5f;

  eng::SceneObject* myTargetPoint = nullptr;
  eng::SceneObject* catBody = nullptr;
  TheCatScript* catBodyScriptRef = nullptr;
  float _raySpeed = 7.0f;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;

private:
  void React(eng::Collider& other);
  bool OutOfView() const;
  void SwitchOff();

  float life_ = 0.0f;
  bool arrived_ = false;
};
