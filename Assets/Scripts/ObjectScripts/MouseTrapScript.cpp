/*
 * Closes an open trap on the first collision and then deals with the body that sprang it. Closing
 * comes first and clears isOpen, so a later collision is ignored. The board becomes a trigger at
 * that point, and the struck body gets its effect from its own script.
 */
#include "ObjectScripts/MouseTrapScript.h"

#include "AudioManagerScript.h"
#include "ObjectScripts/ObjectTypeB_Script.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(MouseTrapScript);

void MouseTrapScript::Fields(eng::FieldVisitor& f) {
  f.Field("deadMausePlace", deadMausePlace);
  f.Field("trapBufforArea", trapBufforArea);
}

void MouseTrapScript::Awake() {
  isOpen = true;
  if (trapBufforArea) trapBufforArea->SetActive(true);
}

void MouseTrapScript::Start() { trapAnimator = Object().GetComponentInChildren<eng::Animator>(true); }

void MouseTrapScript::OnCollisionEnter(const eng::Collision& collision) {
  if (!isOpen || !collision.gameObject) return;
  CloseTheTrap();
  SnapOn(*collision.gameObject);
}

// Clears isOpen and changes the layer and collider without touching a victim, so a direct call
// uses the trap up with nobody caught.
void MouseTrapScript::CloseTheTrap() {
  if (trapAnimator) trapAnimator->SetInteger("trap_anim_nr", 1);
  if (auto* audio = GetScene().FindObjectOfType<AudioManagerScript>()) audio->PlaySound("FX-GAME-Trap Closing", true);
  isOpen = false;
  if (trapBufforArea) trapBufforArea->SetActive(false);
  Object().SetLayer(kClosedTrapLayer);
  // The snapped trap lies flat on the floor: the mouse, the cats and a pushed box go over it.
  if (auto* board = GetComponent<eng::Collider>()) board->SetTrigger(true);
}

// Tags pick out the cat and the mouse, while a balloon is known by its name; another body gets no
// effect.
void MouseTrapScript::SnapOn(eng::SceneObject& body) {
  if (body.CompareTag("Cat")) {
    auto* cat = body.GetComponent<TheCatScript>();
    if (!cat) return eng::Log::Warning(Name() + ": the cat that sprang it has no cat script");
    // A tangled cat is spared the dizziness but still makes the crash sound.
    if (cat->catMode != "Tangled") cat->StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
    cat->PlaySoudCatTrapCrash();
  } else if (body.CompareTag("Player")) {
    auto* mouse = body.GetComponent<PlayerControllerScript>();
    if (!mouse) return eng::Log::Warning(Name() + ": the mouse it caught has no controller");
    mouse->PromptRecoveryLifeIfExists(&Object());
  } else if (ElementName::Contains(body.Name(), "Baloon")) {
    if (auto* balloon = body.GetComponent<ObjectTypeB_Script>()) balloon->BaloonExplossion();
  }
}
