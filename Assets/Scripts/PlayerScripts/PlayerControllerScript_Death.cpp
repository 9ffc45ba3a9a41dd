// Caught by a cat or a trap: the frozen wait on the recover-life panel, the rescue, and the death
// sequence up to the game over.
#include <sstream>
#include <string_view>

#include "AudioManagerScript.h"
#include "CameraControllerScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/CatReactionsToMouse.h"
#include "engine/core/RunReport.h"
#include "PlayerScripts/MouseTrapReactionsToMouse.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlanarStep.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"

namespace {

// Stream formatting drops trailing zeros: 2.5 becomes "2.5", where std::to_string would give
// "2.500000".
std::string FloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

} // namespace

// Starts the wait without changing playerMode, so a dizzy or eating mouse stays in that mode until
// ExecuteRecoveryLifeOnPlayerSuccesfully or StartDeadMode deals with it.
void PlayerControllerScript::PromptRecoveryLifeIfExists(eng::SceneObject* theKillerObject) {
  // One catch at a time, and none once the level is over.
  bool levelOver = gameManagerScriptRef && gameManagerScriptRef->gameStatus != "Play";
  // The waiting flag turns away a second cat or trap, which would otherwise raise timesCaught and
  // replace myKillerObject while the panel is open.
  if (_isWaitingForRescue || levelOver || playerMode == playerModesEnum::DEAD || playerMode == playerModesEnum::INACTIVE)
    return;
  _isWaitingForRescue = true;
  ++timesCaught;
  eng::RunReport::Set("caught", std::to_string(timesCaught));
  // Kept past the wait: StartDeadMode reads its name to choose the reaction, and the dead frames
  // move the mouse towards it and freeze it.
  myKillerObject = theKillerObject;
  StartRoutine(SetPlayerColidersAfterGivenDelay(false, 0.0f));
  if (canvasUI_ScriptRef) canvasUI_ScriptRef->OpenRecoverLifeMenuPanel();
}

// The rescue was declined or ran out of use, so the wait ends and death starts with the killer
// that was remembered at the catch.
void PlayerControllerScript::CancelRecoveryLifeProcess() {
  _isWaitingForRescue = false;
  if (canvasUI_ScriptRef) canvasUI_ScriptRef->CloseRecoverLifeMenuPanel();
  StartDeadMode();
}

// Only DIZZY is ended by a rescue; an ACTIVE or CONSUME mouse keeps its mode and just gets its
// colliders back after 0.2 seconds.
void PlayerControllerScript::ExecuteRecoveryLifeOnPlayerSuccesfully() {
  _isWaitingForRescue = false;
  if (playerMode == playerModesEnum::DIZZY) {
    StopDizzyMode(true);
    // Active again, but it walks only once its colliders are back (below).
    ChangePlayerMode(playerModesEnum::ACTIVE);
  }
  StartRoutine(SetPlayerColidersAfterGivenDelay(true, 0.2f));
}

// Sets up the death once; RunDeadFrame then plays it out. A second call finds the mode DEAD and
// returns, so a running sequence can't be restarted.
void PlayerControllerScript::StartDeadMode() {
  if (playerMode != playerModesEnum::ACTIVE && playerMode != playerModesEnum::CONSUME && playerMode != playerModesEnum::DIZZY)
    return;
  if (canvasUI_ScriptRef) canvasUI_ScriptRef->PreventUserClicksTemporarly(4.0f);
  // The interrupted mode is ended as not completed while playerMode still names it, before the
  // switch to DEAD below.
  if (playerMode == playerModesEnum::CONSUME) StopConsumeMode(false);
  else if (playerMode == playerModesEnum::DIZZY) StopDizzyMode(false);

  std::string killerName = myKillerObject ? myKillerObject->Name() : std::string();
  if (ElementName::Contains(killerName, "Trap")) {
    if (playerDizzyStars) {
      eng::Vector2 here = PositionXY();
      playerDizzyStars->GetTransform().SetPosition({here.x, here.y, 0.0f});
      playerDizzyStars->SetActive(true);
    }
  } else if (ElementName::Contains(killerName, "Cat Body")) {
    if (auto* cat = myKillerObject->GetComponent<CatReactionsToMouse>()) cat->StartSuccededMode();
  }
  ChangePlayerMode(playerModesEnum::DEAD);
  // The first of the steps that RunDeadFrame goes through; the counter must be 0 here because it
  // times that step.
  _deadStatus = "MovePlayer";
  _aCounter = 0.0f;
  StartRoutine(SetPlayerColidersAfterGivenDelay(false, 0.0f));
  PlayAnimation("Animation_Player_Dead");
  PlaySound("FX-PLAYER-Sad");
  if (canvasUI_ScriptRef) {
    if (canvasUI_ScriptRef->buttonAction_1) canvasUI_ScriptRef->buttonAction_1->SetActive(false);
    if (canvasUI_ScriptRef->buttonAction_2) canvasUI_ScriptRef->buttonAction_2->SetActive(false);
  }
  // Comes after the killer cat's StartSuccededMode, so the idle order reaches only cats that are
  // still in "Hunt" by now.
  SetAllCatsHarmless();
  eng::Vector2 here = PositionXY();
  if (gameManagerScriptRef) gameManagerScriptRef->AnalyticsGameOver(killerName, FloatText(here.x) + ", " + FloatText(here.y));
  // One of four sounds, "FX-GAME-Spring 1" to "FX-GAME-Spring 4", half a second later.
  PlaySoundAfterDelay("FX-GAME-Spring " + std::to_string(GetRandom().IntInclusive(1, 4)), 0.5f);
}

// Every tagged cat that has the script stops being dangerous, but only hunting ones are sent to
// idle; the others go on with what they do.
void PlayerControllerScript::SetAllCatsHarmless() {
  for (eng::SceneObject* catObject : GetScene().FindAllWithTag("Cat")) {
    auto* cat = catObject->GetComponent<CatReactionsToMouse>();
    if (!cat) continue;
    cat->SetCatToBeDangerous(false);
    if (cat->CatMode() == "Hunt") cat->StartIdleMode();
  }
}

// ---------------------------------------------------------------- each dead frame

void PlayerControllerScript::RunDeadFrame() {
  // Repeated in each dead frame, so an eating or bite sound that starts late is cut off too.
  if (_audioManagerScriptRef) {
    _audioManagerScriptRef->StopSound("FX-PLAYER-Eating Completed");
    for (int n = 1; n <= 4; ++n) _audioManagerScriptRef->StopSound("FX-PLAYER-Bite " + std::to_string(n));
  }
  float dt = GetTime().DeltaTime();
  if (_deadStatus == "MovePlayer") {
    if (playerTeetch) playerTeetch->SetActive(false);
    // The steps take about one second of moving, a single frame for freezing and three seconds of
    // waiting, so the game over comes roughly four seconds after death.
    if (_aCounter < 1.0f) {
      _aCounter += dt;
      MoveTowardsKiller();
    } else {
      _aCounter = 0.0f;
      _deadStatus = "ConstainPlayer";
    }
  } else if (_deadStatus == "ConstainPlayer") {
    // _aCounter was reset when moving ended and is not touched here, so the next step counts its
    // three seconds from 0.
    FreezeCompletely(&Object());
    FreezeCompletely(myKillerObject);
    _deadStatus = "SetGameOver";
  } else if (_deadStatus == "SetGameOver") {
    if (_aCounter < 3.0f) {
      _aCounter += dt;
      return;
    }
    if (gameManagerScriptRef) {
      // The status has to be set first, since the call below receives no argument that would tell
      // it about the game over.
      gameManagerScriptRef->gameStatus = "GameOver";
      gameManagerScriptRef->SetGameElementsAccordinglyToGameStatus();
    }
    if (auto* camera = GetScene().FindObjectOfType<CameraControllerScript>()) camera->updateCamera = false;
    _aCounter = 0.0f;
    _deadStatus = "Done";
  } else if (_deadStatus == "Done") {
    // This step never moves on: the counter returns to 0 and the two sounds repeat about every
    // four seconds, the enemy's one second after the mouse's.
    if (_aCounter < 4.0f) {
      _aCounter += dt;
      return;
    }
    PlaySoundAfterDelay("FX-ENEMY-Succeded", 1.0f);
    PlaySound("FX-PLAYER-Sad");
    _aCounter = 0.0f;
  }
}

void PlayerControllerScript::MoveTowardsKiller() {
  if (!myKillerObject) return;
  const std::string& killerName = myKillerObject->Name();
  eng::SceneObject* target = nullptr;
  float speed = 0.0f;
  if (ElementName::Contains(killerName, "Cat")) {
    target = myKillerObject;
    speed = 0.2f;
  } else if (ElementName::Contains(killerName, "Trap")) {
    if (auto* trap = myKillerObject->GetComponent<MouseTrapReactionsToMouse>()) target = trap->DeadMausePlace();
    speed = 0.1f;
  }
  if (!target) return;
  eng::Vector3 own = GetTransform().Position();
  eng::Vector2 next = PlanarStep::MoveTowards(own.xy(), target->GetTransform().Position().xy(), speed * GetTime().DeltaTime());
  // Only x and y follow the killer; the mouse keeps its own z.
  GetTransform().SetPosition({next.x, next.y, own.z});
}

// Null is accepted because RunDeadFrame passes myKillerObject on without checking it.
void PlayerControllerScript::FreezeCompletely(eng::SceneObject* object) {
  // A killer without a body of its own (a trap drawn as a picture) has nothing to freeze.
  if (!object) return;
  if (auto* body = object->GetComponent<eng::RigidBody>()) body->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
}
