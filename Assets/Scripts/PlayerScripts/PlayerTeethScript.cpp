/*
 * Turns the trigger contacts of the mouse's mouth into actions on the player, the game state and
 * the interface. OnTriggerEnter picks one handler by the other object's name or tag, OnTriggerStay
 * keeps up the cheese flag and the pushing of boxes, and OnTriggerExit takes back flags the
 * contact had set. The contact flags and the push timer are shared by these handlers, and
 * cheaseEatten links a cheese accepted on entry to its later stay and exit calls. References
 * looked up in Start may be null, so they are checked before use.
 */
#include "GameNames.h"
#include "PlayerScripts/PlayerTeethScript.h"

#include <string_view>

#include "AudioManagerScript.h"
#include "CheaseScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/CatReactionsToMouse.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/UsableObjectReactionsToMouse.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/UI_EnergyBar.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(PlayerTeethScript);

namespace {
// Both tags count, so an object retagged from one to the other during a contact still gets its
// exit handled.
bool IsUsableObject(const eng::SceneObject& o) { return o.CompareTag(GameNames::kTagUsableObject) || o.CompareTag(GameNames::kTagUsedObject); }
} // namespace

void PlayerTeethScript::Start() {
  eng::Scene& scene = GetScene();
  playerControllerScriptRef = Object().GetComponentInParent<PlayerControllerScript>();
  _player = playerControllerScriptRef ? &playerControllerScriptRef->Object() : scene.FindWithTag(GameNames::kTagPlayer);
  if (!playerControllerScriptRef && _player) playerControllerScriptRef = _player->GetComponent<PlayerControllerScript>();
  gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  _audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  _canvasUI_ScriptRef = scene.FindObjectOfType<CanvasUI_Script>();
  UI_EnergyBarRef = scene.FindObjectOfType<UI_EnergyBar>();
  isTeethTouchingChease = false;
  isTeethPushingBox = false;
  isTeethMovingAnObject = false;
  isHandUsed = false;
  _boxPushingCounter = 0.0f;
  SetActionButton2(false);
}

// ---------------------------------------------------------------- contacts

void PlayerTeethScript::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  const std::string& name = object.Name();
  // The order decides when an object fits several tests: a usable object with a wall's name is
  // handled as usable, not as a wall. Stay and exit repeat that choice with their !IsUsableObject
  // test.
  if (ElementName::Contains(name, GameNames::kCheese)) {
    TouchCheese(object);
  } else if (ElementName::Contains(name, GameNames::kFinishPosition)) {
    ReachFinish();
  } else if (IsUsableObject(object)) {
    TakeUsableObject(object);
  } else if (ElementName::Contains(name, GameNames::kCatBody)) {
    TeaseCat(object);
  } else if (ElementName::Contains(name, GameNames::kWall)) {
    // A new wall or box restarts the delay, so time spent pressing the last one does not count.
    _boxPushingCounter = 0.0f;
  }
}

void PlayerTeethScript::OnTriggerStay(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  if (&object == cheaseEatten) {
    // Raises the flag again when the mouth comes back to the cheese it is already eating, which
    // TouchCheese turns away.
    isTeethTouchingChease = true;
  } else if (!IsUsableObject(object) && ElementName::Contains(object.Name(), GameNames::kWall)) {
    PressWallObject(object);
  }
}

void PlayerTeethScript::OnTriggerExit(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  const std::string& name = object.Name();
  if (&object == cheaseEatten) {
    isTeethTouchingChease = false;
  } else if (!IsUsableObject(object) && ElementName::Contains(name, GameNames::kWall)) {
    _boxPushingCounter = 0.0f;
    isTeethPushingBox = false;
    isTeethMovingAnObject = false;
    if (ElementName::Contains(name, GameNames::kWallIron)) {
      // A released iron box is locked in place again; PressIronBox unlocks it at the next push.
      if (auto* body = object.GetComponent<eng::RigidBody>()) body->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
      ShowRedGlow(false);
      if (playerControllerScriptRef) playerControllerScriptRef->isPlayerEnergyConsumedByPushing = false;
    }
  } else if (IsUsableObject(object) || ElementName::Contains(name, GameNames::kCatBody)) {
    isTeethMovingAnObject = false;
    isHandUsed = false;
    ReactOnUntouchingObject();
  }
}

void PlayerTeethScript::TouchCheese(eng::SceneObject& cheese) {
  auto* chease = cheese.GetComponent<CheaseScript>();
  if (!chease || !playerControllerScriptRef) return;
  // A cheese already claimed is not claimed again, and only an active player can claim one; in
  // another mode the mouse leaves the cheese unmarked for a later touch.
  if (chease->isCheaseBeingEatedByPlayer || playerControllerScriptRef->playerMode != playerModesEnum::ACTIVE) return;
  chease->isCheaseBeingEatedByPlayer = true;
  isTeethTouchingChease = true;
  playerControllerScriptRef->StartConsumeMode();
  cheaseEatten = &cheese;
}

void PlayerTeethScript::ReachFinish() {
  // One collected cheese is enough for success, none means failure. The status is written before
  // SetGameElementsAccordinglyToGameStatus runs, so that call finds the result in place.
  if (gameManagerScriptRef) gameManagerScriptRef->gameStatus = gameManagerScriptRef->collectedCheases < 1 ? GameNames::kStatusNotSucceded : GameNames::kStatusSucceded;
  if (playerControllerScriptRef) playerControllerScriptRef->ChangePlayerMode(playerModesEnum::INACTIVE);
  if (gameManagerScriptRef) gameManagerScriptRef->SetGameElementsAccordinglyToGameStatus();
  Object().SetActive(false);
  if (_player) _player->SetActive(false);
}

void PlayerTeethScript::TakeUsableObject(eng::SceneObject& object) {
  const std::string& name = object.Name();
  if (ElementName::Contains(name, GameNames::kTypeA)) {
    auto* food = object.GetComponent<UsableObjectReactionsToMouse>();
    // Food a cat is eating right now is left alone: no sound, no button, no flags.
    if (food && food->IsConsumedNowByCat()) return;
    PlaySound("FX-PLAYER-Interacting A");
  } else if (ElementName::Contains(name, GameNames::kTypeB)) {
    PlaySound("FX-PLAYER-Interacting B");
    if (ElementName::Contains(name, GameNames::kBaloon)) {
      // The parent's animator runs at speed 7 for 1.2 real seconds, then the routine sets it back
      // to 1.
      SetParentAnimationSpeed(object, 7.0f);
      StartRoutine(SetDefaultAnimationSpeed(1.2f, &object));
    }
  } else {
    return;
  }
  isTeethMovingAnObject = true;
  isHandUsed = true;
  ReactOnTouchingSpecialObject(true, &object);
}

void PlayerTeethScript::TeaseCat(eng::SceneObject& cat) {
  auto* reactions = cat.GetComponent<CatReactionsToMouse>();
  if (reactions && reactions->CatMode() == "Consume") return;
  ReactOnTouchingSpecialObject(true, &cat);
  PlaySound("FX-PLAYER-Teezing");
  isTeethMovingAnObject = true;
  isHandUsed = true;
}

// ---------------------------------------------------------------- boxes

void PlayerTeethScript::PressWallObject(eng::SceneObject& wall) {
  // Contact calls add up frame time until it exceeds 0.4 s. At 0.03 s a call, 14 calls reach 0.42
  // and the 15th pushes.
  if (_boxPushingCounter <= kBoxPushDelay) {
    _boxPushingCounter += GetTime().DeltaTime();
    return;
  }
  const std::string& name = wall.Name();
  if (ElementName::Contains(name, GameNames::kWallWood)) {
    // A wooden box only needs the flags: its constraints stay untouched and it costs no energy
    // here.
    isTeethMovingAnObject = true;
    isTeethPushingBox = true;
  } else if (ElementName::Contains(name, GameNames::kWallIron)) {
    PressIronBox(wall);
  }
}

void PlayerTeethScript::PressIronBox(eng::SceneObject& box) {
  PlayerControllerScript* player = playerControllerScriptRef;
  if (!player) return;
  // While energy lasts the box may slide, and only movement is charged: at 2 per second, 0.02 s
  // costs 0.04, and leaning on the box without moving costs nothing.
  if (player->playerEnergy > 0.0f) {
    isTeethMovingAnObject = true;
    isTeethPushingBox = true;
    SetBoxConstraints(box, true);
    ShowRedGlow(false);
    player->isPlayerEnergyConsumedByPushing = player->isPlayerMoving;
    if (player->isPlayerMoving) player->SubstractPlayerEnergy(kIronBoxEnergyPerSecond * GetTime().DeltaTime());
    return;
  }
  // Out of energy, the box locks and the glow shows. The zero removes any overdraft from the last
  // charge. isTeethPushingBox stays true because the mouth still presses, while
  // isTeethMovingAnObject tells that nothing moves.
  player->playerEnergy = 0.0f;
  isTeethMovingAnObject = false;
  isTeethPushingBox = true;
  player->isPlayerEnergyConsumedByPushing = false;
  ShowRedGlow(true);
  SetBoxConstraints(box, false);
}

void PlayerTeethScript::SetBoxConstraints(eng::SceneObject& box, bool canSlide) {
  auto* body = box.GetComponent<eng::RigidBody>();
  if (!body) return;
  if (!canSlide) {
    body->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
    return;
  }
  body->SetConstraints(eng::RigidBodyConstraints::None);
  // Rotation stays locked, so a shove off centre slides the box without spinning it.
  body->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
}

// ---------------------------------------------------------------- helpers

void PlayerTeethScript::ReactOnTouchingSpecialObject(bool isManagableNow, eng::SceneObject* givenObject) {
  SetActionButton2(isManagableNow);
  if (playerControllerScriptRef) playerControllerScriptRef->touchedObject = givenObject;
}

// Only hides the button; touchedObject stays as it was.
void PlayerTeethScript::ReactOnUntouchingObject() { SetActionButton2(false); }

eng::Routine PlayerTeethScript::SetDefaultAnimationSpeed(float givenDelay, eng::SceneObject* touchedBaloon) {
  co_await eng::WaitRealSeconds{givenDelay};
  if (touchedBaloon) SetParentAnimationSpeed(*touchedBaloon, 1.0f);
}

void PlayerTeethScript::SetParentAnimationSpeed(eng::SceneObject& object, float speed) {
  eng::Transform* parent = object.GetTransform().Parent();
  if (!parent) return;
  if (auto* animator = parent->Object().GetComponent<eng::Animator>()) animator->SetSpeed(speed);
}

void PlayerTeethScript::ShowRedGlow(bool shown) {
  if (UI_EnergyBarRef && UI_EnergyBarRef->imageEnergyBarGlowRed) UI_EnergyBarRef->imageEnergyBarGlowRed->SetActive(shown);
}

void PlayerTeethScript::SetActionButton2(bool shown) {
  if (_canvasUI_ScriptRef && _canvasUI_ScriptRef->buttonAction_2) _canvasUI_ScriptRef->buttonAction_2->SetActive(shown);
}

void PlayerTeethScript::PlaySound(std::string_view name) {
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, false);
}
