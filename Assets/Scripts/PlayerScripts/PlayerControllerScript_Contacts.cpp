// What the mouse's body runs into: holes, pipes, waves, batteries, spiders, tunnels and stains;
// and the push away from what its mouth holds.
#include <string_view>

#include "AudioManagerScript.h"
#include "GameNames.h"
#include "LevelGeneratorScript.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlanarStep.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerRotationRefScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"

// The object's name decides the reaction, and the tests form one else-if chain, so a name that
// contains several of these keywords gets the first match only. When _contacts.Begin returns false
// nothing happens at all, and OnTriggerExit asks _contacts.End in the same way. Stains and wall
// tunnels have no branch here because OnTriggerStay handles them for as long as the contact lasts.
void PlayerControllerScript::OnTriggerEnter(eng::Collider& other) {
  if (!_contacts.Begin(other)) return;
  eng::SceneObject& object = other.Object();
  const std::string& name = object.Name();
  if (ElementName::Contains(name, GameNames::kWallWholeEntrance)) {
    PlaySound("FX-PLAYER-Interacting B");
    ChooseSpeedWhenActive();
  } else if (ElementName::Contains(name, GameNames::kTeleportEntrance)) {
    PlaySound("FX-PLAYER-Interacting B");
    PlaySound("FX-GAME-Pipe");
    Teleport(object);
  } else if (ElementName::Contains(name, GameNames::kSoundWave)) {
    StartDizzyMode("Sound Wave");
  } else if (ElementName::Contains(name, GameNames::kRecoveryWave)) {
    // The wave released at a rescued mouse pushes cats, not the mouse.
  } else if (ElementName::Contains(name, GameNames::kFlash)) {
    ElectricShock(object);
  } else if (ElementName::Contains(name, GameNames::kStopperBody)) {
    SpiderBite(object);
  }
}

// Runs without consulting _contacts, so the indicator and the sticky flag are set again on each
// stay call. If an exit clears the flag while the mouse still touches another stain, the next stay
// call from that stain restores it.
void PlayerControllerScript::OnTriggerStay(eng::Collider& other) {
  const std::string& name = other.Object().Name();
  if (ElementName::Contains(name, GameNames::kWallTunnel)) {
    if (playerPointIndicator) playerPointIndicator->SetActive(true);
  } else if (ElementName::Contains(name, GameNames::kStickyStain)) {
    _isStuckedInStickyStain = true;
    // A mouse that stands still in the stain, or may not move, makes no sticky sound.
    if (isPlayerMoving && canPlayerMove) PlaySound("FX-GAME-Character In StickyStain");
  }
}

void PlayerControllerScript::OnTriggerExit(eng::Collider& other) {
  // When End returns false, the indicator and the sticky flag keep their values.
  if (!_contacts.End(other)) return;
  const std::string& name = other.Object().Name();
  if (ElementName::Contains(name, GameNames::kWallTunnel)) {
    if (playerPointIndicator) playerPointIndicator->SetActive(false);
  } else if (ElementName::Contains(name, GameNames::kStickyStain)) {
    // Cleared before the speed is chosen again, so ChooseSpeedWhenActive already runs with the
    // flag off.
    _isStuckedInStickyStain = false;
    ChooseSpeedWhenActive();
  }
}

// ---------------------------------------------------------------- teleport

namespace {
// The pipe an entrance belongs to: the nearest of the entrance and its ancestors that holds an
// exit. A pipe may be the entrance itself with its exit below it, or hold both side by side.
const eng::Transform* OwnPipe(const eng::SceneObject& entrance, const std::vector<eng::SceneObject*>& exits) {
  // Climbs from the entrance towards the root and stops at the first level with an exit below it.
  // With entrance E and exit X side by side under P, E has no exit below it, so P is returned.
  // Stopping at the nearest level matters: a parent shared by several pipes would claim their
  // exits too.
  for (const eng::Transform* t = &entrance.GetTransform(); t; t = t->Parent())
    for (eng::SceneObject* exit : exits)
      if (exit->GetTransform().IsChildOf(*t)) return t;
  return nullptr;
}
} // namespace

// Picks a random exit outside the entrance's own pipe and hands it to TeleportPlayerPositionXY,
// which does the move.
void PlayerControllerScript::Teleport(eng::SceneObject& entrance) {
  std::vector<eng::SceneObject*> exits = GetScene().FindAllWithTag(GameNames::kTagTeleportExit);
  if (exits.empty()) {
    eng::Log::Warning("Teleport Entrance \"" + entrance.Name() + "\" has no exit tagged TeleportExit; the mouse stays");
    return;
  }
  // Never out of the pipe the mouse went into.
  const eng::Transform* ownPipe = OwnPipe(entrance, exits);
  std::vector<eng::SceneObject*> candidates;
  // Without an own pipe (null) every exit qualifies.
  for (eng::SceneObject* exit : exits)
    if (!ownPipe || !exit->GetTransform().IsChildOf(*ownPipe)) candidates.push_back(exit);
  // If all exits lie in the own pipe, as in a level with a single pipe, the first one found is
  // used after all. Otherwise the candidate count is the excluded upper bound: three candidates
  // give an index from 0 to 2.
  eng::SceneObject* destination =
      candidates.empty() ? exits.front()
                         : candidates[static_cast<size_t>(GetRandom().IntExclusive(0, static_cast<int>(candidates.size())))];
  TeleportPlayerPositionXY(destination);
}

// Takes only x and y from the place and sets z to 0. The mouse then stands still until
// EnableMovementAfterTeleport has waited two seconds.
void PlayerControllerScript::TeleportPlayerPositionXY(eng::SceneObject* teleportedPlace) {
  if (!teleportedPlace) return;
  eng::Vector3 target = teleportedPlace->GetTransform().Position();
  GetTransform().SetPosition({target.x, target.y, 0.0f});
  if (_playerRotationRefScript) _playerRotationRefScript->RotatePlayerAfterTeleport(teleportedPlace);
  PlayerMovementAllowed(false);
  StartRoutine(EnableMovementAfterTeleport(2.0f));
}

// The conditions are tested after the wait, so they see the state at that moment, not at the
// teleport. The mode alone would not be enough: a caught mouse can still be ACTIVE while it waits
// for rescue, and only its disabled colliders tell.
eng::Routine PlayerControllerScript::EnableMovementAfterTeleport(float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  // A mouse that started eating, got dizzy or was caught meanwhile keeps standing.
  if (playerMode == playerModesEnum::ACTIVE && _areCollidersEnabled) PlayerMovementAllowed(true);
}

// ---------------------------------------------------------------- battery and spider

void PlayerControllerScript::ElectricShock(eng::SceneObject& flash) {
  StartDizzyMode("ElectrickDischarge");
  eng::Transform* batteryTransform = flash.GetTransform().Parent();
  // The flash is normally a child of the battery, whose body and animator are wanted; a flash
  // without a parent stands in for the battery itself.
  eng::SceneObject* battery = batteryTransform ? &batteryTransform->Object() : &flash;
  // Points from the battery to the mouse: with the mouse at (3, 1) and the battery at (1, 1) the
  // difference is (2, 0). The mouse is pushed along it with 300 and the battery with -300, so they
  // fly apart.
  eng::Vector2 push = PlanarStep::PushDirection(PositionXY() - battery->GetTransform().Position().xy());
  if (_rigidBody) _rigidBody->AddForce(push * 300.0f);
  if (auto* batteryBody = battery->GetComponent<eng::RigidBody>()) batteryBody->AddForce(push * -300.0f);
  battery->GetTransform().Rotate(180.0f);
  PlaySound("FX-GAME-Electric Discharge");
  if (auto* animator = battery->GetComponent<eng::Animator>()) animator->Play("BatteryDischargeOnPlayer Animation");
}

void PlayerControllerScript::SpiderBite(eng::SceneObject& stopper) {
  StartDizzyMode("Stopper");
  if (auto* animator = stopper.GetComponent<eng::Animator>()) animator->Play("Spider_Action");
  // With its box off, this stopper can't bite again through the same collider. The buffer area is
  // looked up from the stopper's parent, since it is not searched for below the stopper itself,
  // and is switched off as well.
  if (auto* box = stopper.GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
  PlaySound("FX-GAME-Spider Bitting", true);
  if (eng::Transform* parent = stopper.GetTransform().Parent())
    if (eng::SceneObject* bufferArea = parent->Object().FindChild(GameNames::kStopperBufferArea)) bufferArea->SetActive(false);
}

// ---------------------------------------------------------------- stepping back

void PlayerControllerScript::StepBackFromTouchedObject() {
  // Played before the check for the teeth object, so the release is heard even when no push
  // follows.
  PlaySound("FX-PLAYER-Release Object");
  if (!playerTeetch) return;
  // The direction runs from the teeth to the body's centre, so the mouse moves backwards, away
  // from what it held, with half the force of an electric shock.
  eng::Vector2 push = PlanarStep::PushDirection(PositionXY() - playerTeetch->GetTransform().Position().xy());
  if (_rigidBody) _rigidBody->AddForce(push * 150.0f);
  if (auto* generator = GetScene().FindObjectOfType<LevelGeneratorScript>()) generator->InstanciatePush(playerTeetch, "Push Variant 1");
}
