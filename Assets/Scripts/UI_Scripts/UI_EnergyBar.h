#pragma once
#include "engine/core/Component.h"

class PlayerControllerScript;
class UI_CheeaeCounterScript;
namespace eng {
class Image;
}

// The energy bar of the heads-up display: a filled picture that follows the mouse's energy
// smoothly in game time (so it stands still during a pause) and glows while energy is spent.
class UI_EnergyBar : public eng::Component {
public:
  PlayerControllerScript* _playerControllerScriptRef = nullptr;
  float _energyAmount = 0.0f;
  eng::Image* _energyBarContent = nullptr;
  float _lerpSpeed = 1.8f;
  eng::SceneObject* imageEnergyBarGlowWhite = nullptr;
  eng::SceneObject* imageEnergyBarGlowRed = nullptr;
  UI_CheeaeCounterScript* UI_CheeaeCounterScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  void SetEnergyBar();
  static float MapEnergy(float givenEnergy, float enerdyRangeDown, float energyRangeUp, float imageFillAmountMin,
                         float imageFillAmountMax);
};
