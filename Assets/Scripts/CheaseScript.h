#pragma once
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class SpriteRenderer;
}
class GameManagerScript;
class PlayerControllerScript;
class PlayerTeethScript;

// A cheese of the level. Once the mouth marks it as being eaten it drifts to the mouth, spins and
// shrinks in five steps, then counts itself with the game manager, pays the mouse energy by the
// level number, lights the finish and goes away.
class CheaseScript : public eng::Component {
public:
  enum class ModesEnum { PART_IDLE = 0, PART_EATING_1, PART_EATING_2, PART_EATING_3, PART_EATING_4, PART_EATING_5, PART_FINAL };

  static constexpr float kDriftSpeed = 0.5f;
  static constexpr float kSpinDegreesPerSecond = 50.0f;

  bool isCheaseBeingEatedByPlayer = false;
  float counter = 0.0f;
  ModesEnum _cheaseMode = ModesEnum::PART_IDLE;
  eng::SceneObject* cheeseSprite = nullptr;
  eng::SpriteRenderer* cheeseSpriteRendererRef = nullptr;
  eng::PictureRef Cheese_Top_75;
  eng::PictureRef Cheese_Top_50;
  eng::PictureRef Cheese_Top_25;
  eng::PictureRef Cheese_Top_10;
  eng::SceneObject* cheeseGlow = nullptr;
  GameManagerScript* _gameManagerScriptRef = nullptr;
  PlayerTeethScript* _playerTeethScriptRef = nullptr;
  PlayerControllerScript* _playerControllerScriptRef = nullptr;
  eng::SceneObject* _player = nullptr;
  eng::SceneObject* _playerTeetch = nullptr;
  eng::SceneObject* _playerTeeth = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  // The energy a cheese pays on a level: 40 up to level 25, 10 more every 25 levels, at most 100.
  static float EnergyForLevel(int levelNumber);

private:
  eng::Routine HalveColliderRadiusAfterDelay(float givenDelay);
  void DriftAndSpin();
  void AdvanceEatingStep();
  void ShowPicture(const eng::PictureRef& picture);
  void Collect();
  eng::Routine DeactivateAfterDelay(float givenDelay);
};

ENG_ENUM_NAMES(CheaseScript::ModesEnum, "PART_IDLE", "PART_EATING_1", "PART_EATING_2", "PART_EATING_3", "PART_EATING_4",
               "PART_EATING_5", "PART_FINAL");
