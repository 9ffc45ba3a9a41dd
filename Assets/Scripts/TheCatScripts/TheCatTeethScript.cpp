/*
 * Decides what happens when something touches the cat's mouth. Enter and stay contacts both go
 * through React, which first checks for the cat's own markers and then sorts the object by tag and
 * name. Usable objects are marked as used, recorded on the cat and followed by a change of the
 * cat's mode, so the cat's fields have to be filled before its mode starts. With no cat script, or
 * an inactive cat, contacts have no effect except that an exit clears isStucked.
 */
#include "TheCatScripts/TheCatTeethScript.h"

#include "GameManagerScript.h"
#include "ObjectTypeA_Script.h"
#include "ObjectTypeB_Script.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(TheCatTeethScript);

namespace {
bool Has(const std::string& name, const char* part) { return ElementName::Contains(name, part); }
} // namespace

void TheCatTeethScript::Fields(eng::FieldVisitor& f) { f.Field("catBody", catBody); }

void TheCatTeethScript::Awake() {
  if (catBody) catScriptRef = catBody->GetComponent<TheCatScript>();
}

void TheCatTeethScript::Start() { gameManagerScript = GetScene().FindObjectOfType<GameManagerScript>(); }

void TheCatTeethScript::OnTriggerEnter(eng::Collider& other) { React(other); }
void TheCatTeethScript::OnTriggerStay(eng::Collider& other) { React(other); }
// The exit of any collider clears the flag, not just that of a wall.
void TheCatTeethScript::OnTriggerExit(eng::Collider&) { isStucked = false; }

void TheCatTeethScript::React(eng::Collider& other) {
  if (!catScriptRef || !catScriptRef->isCatActive) return;
  eng::SceneObject& object = other.Object();
  // Markers are matched by identity, so they are handled before the tag and name tests and need
  // neither.
  ReachMarker(object);
  const std::string& name = object.Name();
  if (object.CompareTag("Player")) {
    // Outside the "Play" status the mouse cannot be caught; food and other objects do not depend
    // on the game manager.
    if (!gameManagerScript || gameManagerScript->gameStatus != "Play") return;
    if (auto* mouse = object.GetComponent<PlayerControllerScript>()) mouse->PromptRecoveryLifeIfExists(catBody);
  } else if (object.CompareTag("UsableObject")) {
    if (Has(name, "Type A")) TakeTypeA(object);
    else if (Has(name, "Type B")) TakeTypeB(object);
  } else if (Has(name, "Wall") && catScriptRef->catMode == "Hunt") {
    // Grows by one time step per wall contact call while hunting, so brief brushes add little;
    // isStucked needs a total above half a second.
    stuckedCounter += GetTime().DeltaTime();
    if (stuckedCounter > kStuckAfterSeconds) isStucked = true;
  }
}

void TheCatTeethScript::ReachMarker(eng::SceneObject& object) {
  TheCatScript& cat = *catScriptRef;
  // An object that is both destinations counts as the hunt's, because this test comes first.
  if (&object == cat.huntDestination) {
    cat.StopHuntMode();
    cat.StartIdleMode();
  } else if (&object == cat.walkDestination) {
    cat.SetTheSniffStepDoned();
  }
}

void TheCatTeethScript::MarkUsed(eng::SceneObject& object) {
  // React looks for the "UsableObject" tag, so the new tag keeps the next stay contact from taking
  // the same object again.
  object.SetTag("UsedObject");
  object.SetLayer(kUsedObjectLayer);
}

void TheCatTeethScript::TakeTypeA(eng::SceneObject& object) {
  // Only a cat that may eat now takes the food; otherwise it stays where it is for later.
  if (!TheCatScript::AcceptsStart("Consume", catScriptRef->catMode)) return;
  MarkUsed(object);
  if (auto* food = object.GetComponent<ObjectTypeA_Script>()) {
    food->isConsumedNowByCat = true;
    if (food->animatorRef) food->animatorRef->Play("Anim_2 Consuming");
  }
  const std::string& name = object.Name();
  // The object and its type are stored before StartConsumeMode, so they are in place when the mode
  // begins. A name with neither mark leaves the earlier type as it was.
  catScriptRef->usedCollObjectNow = &object;
  if (Has(name, "- Liquid -")) catScriptRef->usedObjectType = usedObjectTypeEnum::LIQUID;
  else if (Has(name, "- Food -")) catScriptRef->usedObjectType = usedObjectTypeEnum::FOOD;
  catScriptRef->StartConsumeMode();
}

void TheCatTeethScript::TakeTypeB(eng::SceneObject& object) {
  const std::string& name = object.Name();
  bool dazes = Has(name, "-D-");
  // "-D-" wins: a name that carries both marks dazes and does not tangle.
  bool tangles = !dazes && Has(name, "-T-");
  const char* mode = dazes ? "Dizzy" : tangles ? "Tangled" : nullptr;
  // A refused mode leaves the object untouched, so a later contact can try again. With neither
  // mark there is no mode to ask about, and the object is still marked and taken.
  if (mode && !TheCatScript::AcceptsStart(mode, catScriptRef->catMode)) return;
  MarkUsed(object);
  // As a trigger the circle no longer pushes bodies away.
  if (auto* circle = object.GetComponent<eng::CircleCollider>()) circle->SetTrigger(true);
  if (auto* thing = object.GetComponent<ObjectTypeB_Script>()) thing->TakenByCat(catBody);
  catScriptRef->usedCollObjectNow = &object;
  if (dazes) DazeBy(object);
  else if (tangles) TangleIn(object);
}

void TheCatTeethScript::DazeBy(eng::SceneObject& object) {
  const std::string& name = object.Name();
  TheCatScript& cat = *catScriptRef;
  auto* thing = object.GetComponent<ObjectTypeB_Script>();
  eng::Transform* parent = object.GetTransform().Parent();
  // The first matching word decides, and a name that matches none changes nothing here.
  if (Has(name, "Baloon")) {
    cat.StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
    if (thing) thing->BaloonExplossion();
  } else if (Has(name, "Banana") || Has(name, "Soap")) {
    cat.StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
    cat.SlideEnemyAround();
    // The whole parent is switched off, which takes the object with it; an object without a parent
    // stays on.
    if (parent) parent->Object().SetActive(false);
  } else if (Has(name, "Chili") || Has(name, "Mashroom")) {
    cat.StartDizzyMode(dizzynessTriggerEnum::POISON, false);
    cat.EnemyBeingPoisoned();
    if (parent) parent->Object().SetActive(false);
  } else if (Has(name, "Battery")) {
    cat.StartDizzyMode(dizzynessTriggerEnum::ELECTRIC, false);
    if (thing) thing->BatteryDischarge();
  }
}

void TheCatTeethScript::TangleIn(eng::SceneObject& object) {
  const std::string& name = object.Name();
  TheCatScript& cat = *catScriptRef;
  if (Has(name, "Ball Of Wool Blue")) cat.usedObjectType = usedObjectTypeEnum::BALL_OF_WOOL_BLUE;
  else if (Has(name, "Ball Of Wool Red")) cat.usedObjectType = usedObjectTypeEnum::BALL_OF_WOOL_RED;
  else if (Has(name, "Toilet Paper")) cat.usedObjectType = usedObjectTypeEnum::TOILET_PAPER_WHITE;
  else if (Has(name, "Spool Of Wool")) cat.usedObjectType = usedObjectTypeEnum::SPOOL_OF_WOOL_RED;
  else if (Has(name, "Bubble Gum")) cat.usedObjectType = usedObjectTypeEnum::BUBBLE_GUM;
  // The type chosen above has to be set by now. An unlisted name still tangles the cat, with
  // usedObjectType unchanged.
  cat.StartTangledMode();
}
