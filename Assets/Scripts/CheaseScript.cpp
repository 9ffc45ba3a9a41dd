/*
 * Runs one cheese from the first bite to its disappearance as a small state machine. Update does
 * nothing until isCheaseBeingEatedByPlayer is set; from then on each frame moves and turns the
 * cheese, adds the frame time to counter and lets AdvanceEatingStep change _cheaseMode by at most
 * one step. The counter returns to 0 whenever the picture changes, so each threshold measures the
 * time since the last change. Collect lowers the flag, pays out through the game manager and the
 * player controller, and keeps the object active until a final delay has passed.
 */
#include "CheaseScript.h"

#include <algorithm>

#include "GameManagerScript.h"
#include "GameNames.h"
#include "PlayerScripts/PlanarStep.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(CheaseScript);

void CheaseScript::Fields(eng::FieldVisitor& f) {
  f.Field("cheeseSprite", cheeseSprite);
  f.Field("Cheese_Top_75", Cheese_Top_75);
  f.Field("Cheese_Top_50", Cheese_Top_50);
  f.Field("Cheese_Top_25", Cheese_Top_25);
  f.Field("Cheese_Top_10", Cheese_Top_10);
  f.Field("cheeseGlow", cheeseGlow);
}

void CheaseScript::Start() {
  eng::Scene& scene = GetScene();
  _gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  _player = scene.FindWithTag(GameNames::kTagPlayer);
  _playerControllerScriptRef = _player ? _player->GetComponent<PlayerControllerScript>() : nullptr;
  _playerTeethScriptRef = _player ? _player->GetComponentInChildren<PlayerTeethScript>(true) : nullptr;
  _playerTeetch = _playerControllerScriptRef ? _playerControllerScriptRef->playerTeetch : nullptr;
  _playerTeeth = scene.Find(GameNames::kPlayerTeeth);
  // When the player controller is missing or has no teeth object set, the drift target falls back
  // to the object found by name. If that is missing too, the cheese only spins.
  if (!_playerTeetch) _playerTeetch = _playerTeeth;
  isCheaseBeingEatedByPlayer = false;
  counter = 0.0f;
  cheeseSpriteRendererRef = cheeseSprite ? cheeseSprite->GetComponent<eng::SpriteRenderer>() : nullptr;
  // A cheese placed right at the mouse's start is noticed at once, then keeps its own size.
  if (auto* circle = GetComponent<eng::CircleCollider>()) {
    // A radius of 0.5 becomes 1.0 here and is 0.5 again 0.2 seconds later.
    circle->SetRadius(circle->Radius() * 2.0f);
    StartRoutine(HalveColliderRadiusAfterDelay(0.2f));
  }
}

eng::Routine CheaseScript::HalveColliderRadiusAfterDelay(float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  if (auto* circle = GetComponent<eng::CircleCollider>()) circle->SetRadius(circle->Radius() / 2.0f);
}

void CheaseScript::Update() {
  if (!isCheaseBeingEatedByPlayer) return;
  if (_playerControllerScriptRef && _playerControllerScriptRef->playerMode == playerModesEnum::DEAD) {
    isCheaseBeingEatedByPlayer = false;
    _playerControllerScriptRef->StopConsumeMode(false);
  }
  DriftAndSpin();
  counter += GetTime().DeltaTime();
  AdvanceEatingStep();
}

void CheaseScript::DriftAndSpin() {
  float dt = GetTime().DeltaTime();
  if (_playerTeetch) {
    eng::Vector3 own = GetTransform().Position();
    // The step is speed times frame time: at 50 frames per second the cheese moves at most 0.01
    // units a frame. Only x and y follow the teeth; z is put back as it was.
    eng::Vector2 next = PlanarStep::MoveTowards(own.xy(), _playerTeetch->GetTransform().Position().xy(), kDriftSpeed * dt);
    GetTransform().SetPosition({next.x, next.y, own.z});
  }
  GetTransform().Rotate(kSpinDegreesPerSecond * dt);
}

// The waits add up to 0.5 + 0.5 + 0.4 + 0.3 + 0.3 = 2 seconds, plus the part of a frame by which
// each one overruns.
void CheaseScript::AdvanceEatingStep() {
  switch (_cheaseMode) {
  case ModesEnum::PART_IDLE:
    if (auto* circle = GetComponent<eng::CircleCollider>()) circle->SetEnabled(false);
    _cheaseMode = ModesEnum::PART_EATING_1;
    break;
  case ModesEnum::PART_EATING_1:
    if (counter <= 0.5f) break;
    ShowPicture(Cheese_Top_75);
    _cheaseMode = ModesEnum::PART_EATING_2;
    break;
  case ModesEnum::PART_EATING_2:
    if (counter <= 0.5f) break;
    ShowPicture(Cheese_Top_50);
    _cheaseMode = ModesEnum::PART_EATING_3;
    break;
  case ModesEnum::PART_EATING_3:
    if (counter <= 0.4f) break;
    ShowPicture(Cheese_Top_25);
    _cheaseMode = ModesEnum::PART_EATING_4;
    break;
  case ModesEnum::PART_EATING_4:
    if (counter <= 0.3f) break;
    ShowPicture(Cheese_Top_10);
    _cheaseMode = ModesEnum::PART_EATING_5;
    break;
  case ModesEnum::PART_EATING_5:
    if (counter <= 0.3f) break;
    // This step shows no new picture, so it resets the counter itself. The sprite is made fully
    // transparent while the object stays active, because Collect still has to run on it.
    counter = 0.0f;
    if (cheeseSpriteRendererRef) cheeseSpriteRendererRef->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    if (cheeseGlow) cheeseGlow->SetActive(false);
    _cheaseMode = ModesEnum::PART_FINAL;
    break;
  case ModesEnum::PART_FINAL: Collect(); break;
  }
}

void CheaseScript::ShowPicture(const eng::PictureRef& picture) {
  counter = 0.0f;
  if (cheeseSpriteRendererRef) cheeseSpriteRendererRef->SetSprite(picture.path);
}

float CheaseScript::EnergyForLevel(int levelNumber) {
  if (levelNumber <= 25) return 40.0f;
  // Subtracting 1 keeps the last level of a band inside it: level 50 gives 49 / 25 = 1 and pays
  // 50, level 51 gives 2 and pays 60.
  int band = std::min((levelNumber - 1) / 25, 6); // 26..50 is band 1, above 150 band 6
  return 40.0f + 10.0f * static_cast<float>(band);
}

void CheaseScript::Collect() {
  isCheaseBeingEatedByPlayer = false;
  if (_gameManagerScriptRef) {
    _gameManagerScriptRef->AddOneChease();
    StartRoutine(_gameManagerScriptRef->DisplayCollectedCheeseEffectWithDelay(1.0f));
  }
  if (_playerControllerScriptRef) {
    // Without a game manager the level counts as 0, which pays the lowest amount, 40.
    int level = _gameManagerScriptRef ? _gameManagerScriptRef->currentSceneNumber : 0;
    StartRoutine(_playerControllerScriptRef->AddPlayerEnergy(EnergyForLevel(level), 2.0f));
  }
  if (_gameManagerScriptRef) {
    _gameManagerScriptRef->SetFinishPositionStatus(3.0f);
    _gameManagerScriptRef->DisplayInWorldPointsForEattenCheeseInThisLevel(&Object());
  }
  if (_playerTeethScriptRef) _playerTeethScriptRef->isTeethTouchingChease = false;
  // The wait is longer than the 1.0, 2.0 and 3.0 passed to the calls above.
  StartRoutine(DeactivateAfterDelay(3.1f));
}

eng::Routine CheaseScript::DeactivateAfterDelay(float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  Object().SetActive(false);
}
