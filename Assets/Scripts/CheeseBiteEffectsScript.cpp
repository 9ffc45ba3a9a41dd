/*
 * Turns changes of the cheese's eating step into particles and the flight to the counter. Update
 * compares the step with the one it saw last, so each change is handled once; this relies on the
 * cheese moving at most one step per frame.
 */
#include "CheeseBiteEffectsScript.h"

#include "UI_Scripts/CheeseFlightScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"

ENG_REGISTER_COMPONENT(CheeseBiteEffectsScript);

void CheeseBiteEffectsScript::Fields(eng::FieldVisitor& f) {
  f.Field("crumbs", crumbs);
  f.Field("sparks", sparks);
  f.Field("crumbsPerBite", crumbsPerBite);
  f.Field("crumbsInLastBurst", crumbsInLastBurst);
}

void CheeseBiteEffectsScript::Start() {
  _cheaseScriptRef = GetComponent<CheaseScript>();
  // Starting from the cheese's present step keeps the first Update from treating it as a change.
  if (_cheaseScriptRef) _lastStep = _cheaseScriptRef->_cheaseMode;
}

void CheeseBiteEffectsScript::Update() {
  if (!_cheaseScriptRef || _cheaseScriptRef->_cheaseMode == _lastStep) return;
  _lastStep = _cheaseScriptRef->_cheaseMode;
  OnStep(_lastStep);
}

void CheeseBiteEffectsScript::OnStep(CheaseScript::ModesEnum step) {
  using Mode = CheaseScript::ModesEnum;
  // The steps that take a bite: the picture shrinks at each, and at the fifth the cheese is gone.
  bool bite = step == Mode::PART_EATING_2 || step == Mode::PART_EATING_3 || step == Mode::PART_EATING_4 ||
              step == Mode::PART_EATING_5;
  if (bite) {
    ++bitesSeen;
    if (crumbs) crumbs->Emit(crumbsPerBite);
  }
  // With the default amounts, four bites of 5 crumbs and this burst of 14 make 38 less the 4
  // bites' overlap of none: 34 crumbs in all.
  if (step == Mode::PART_FINAL) {
    if (crumbs) crumbs->Emit(crumbsInLastBurst);
    if (sparks) sparks->Burst();
    if (auto* flight = GetScene().FindObjectOfType<CheeseFlightScript>(true)) {
      flight->Fly(GetTransform().Position());
      flewToCounter = true;
    }
  }
}
