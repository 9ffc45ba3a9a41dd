#pragma once
#include "CheaseScript.h"
#include "engine/core/Component.h"

namespace eng {
class ParticleEmitter;
}

// What a player sees of a cheese being eaten: every bite throws a few crumbs, the last bite a small
// burst of crumbs and sparks, and the whole cheese, once eaten, flies up to the cheese counter. It
// only watches the cheese's eating steps; the eating itself is the cheese's own.
class CheeseBiteEffectsScript : public eng::Component {
public:
  eng::ParticleEmitter* crumbs = nullptr;
  eng::ParticleEmitter* sparks = nullptr;
  int crumbsPerBite = 5;
  int crumbsInLastBurst = 14;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  // Crumbs thrown so far, bites counted (read by tests).
  int bitesSeen = 0;
  bool flewToCounter = false;

private:
  void OnStep(CheaseScript::ModesEnum step);

  CheaseScript* _cheaseScriptRef = nullptr;
  CheaseScript::ModesEnum _lastStep = CheaseScript::ModesEnum::PART_IDLE;
};
