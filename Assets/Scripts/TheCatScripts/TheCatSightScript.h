#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class TheCatScript;

// The cat's sight area, a trigger around it that turns with it. A flying insect inside it is
// noticed at once; the mouse or a usable object inside it, and not in the narrow blind wedge
// behind the cat, gets a sight ray every 0.2 seconds, and only a ray that reaches it unblocked
// makes the cat notice it. Blind for the first second of a level.
class TheCatSightScript : public eng::Component {
public:
  static constexpr float kBlindSeconds = 1.0f;

  TheCatScript* catBody = nullptr;
  TheCatScript* catBodyScriptRef = nullptr;
  float catViewAngle = 220.0f;
  float _spawnCounter = 0.0f;
  float _spawnDelay = 0.2f;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void ActivateMySight();
  // The angle in degrees between the sight's facing and the way to a point (0 when either is
  // too short to have a direction).
  float AngleTo(eng::Vector2 point) const;

private:
  bool started_ = false;
};
