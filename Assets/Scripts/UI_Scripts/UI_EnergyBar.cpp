/*
 * Eases the bar's fill toward the player's energy every frame and shows the white glow while
 * running or pushing consumes it. Start empties the bar, hides both glows and finds the player and
 * the cheese counter; Update then leaves all the work to SetEnergyBar. Without a player nothing
 * changes after Start.
 */
#include "UI_Scripts/UI_EnergyBar.h"

#include <algorithm>

#include "PlayerScripts/PlayerControllerScript.h"
#include "UI_Scripts/UI_CheeaeCounterScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

ENG_REGISTER_COMPONENT(UI_EnergyBar);

void UI_EnergyBar::Fields(eng::FieldVisitor& f) {
  f.Field("_energyBarContent", _energyBarContent);
  f.Field("_lerpSpeed", _lerpSpeed);
  f.Field("imageEnergyBarGlowWhite", imageEnergyBarGlowWhite);
  f.Field("imageEnergyBarGlowRed", imageEnergyBarGlowRed);
}

void UI_EnergyBar::Start() {
  if (_energyBarContent) _energyBarContent->SetFillAmount(0.0f);
  _playerControllerScriptRef = GetScene().FindObjectOfType<PlayerControllerScript>();
  UI_CheeaeCounterScriptRef = GetScene().FindObjectOfType<UI_CheeaeCounterScript>();
  if (imageEnergyBarGlowWhite) imageEnergyBarGlowWhite->SetActive(false);
  if (imageEnergyBarGlowRed) imageEnergyBarGlowRed->SetActive(false);
}

void UI_EnergyBar::Update() { SetEnergyBar(); }

void UI_EnergyBar::SetEnergyBar() {
  // The menu has no mouse: the bar stays as it is.
  if (!_playerControllerScriptRef) return;
  const PlayerControllerScript& player = *_playerControllerScriptRef;
  const bool spending = player.isPlayerEnergyConsumedByRunning || player.isPlayerEnergyConsumedByPushing;
  if (imageEnergyBarGlowWhite) imageEnergyBarGlowWhite->SetActive(spending);
  // Requested again on each frame of spending, not just on the first.
  if (spending && UI_CheeaeCounterScriptRef) UI_CheeaeCounterScriptRef->PlayAnimation("EnergyBarIndication01Animation");

  // Kept up to date even when there is no picture to fill, and limited to the range that MapEnergy
  // is given below.
  _energyAmount = std::clamp(player.playerEnergy, 0.0f, 100.0f);
  if (!_energyBarContent) return;
  const float target = MapEnergy(_energyAmount, 0.0f, 100.0f, 0.0f, 1.0f);
  // The share of the remaining gap closed in this frame. At speed 1.8 and a frame of 1/60 s it is
  // 0.03, so a fill of 0 with target 1 becomes 0.03. The cap at 1 keeps a long frame from
  // overshooting the target.
  const float step = std::clamp(GetTime().DeltaTime() * _lerpSpeed, 0.0f, 1.0f);
  const float fill = _energyBarContent->FillAmount();
  _energyBarContent->SetFillAmount(fill + (target - fill) * step);
}

float UI_EnergyBar::MapEnergy(float givenEnergy, float enerdyRangeDown, float energyRangeUp, float imageFillAmountMin,
                              float imageFillAmountMax) {
  // A linear map: energy 50 in 0 to 100 gives a fill of 0.5 in 0 to 1. The two energy limits must
  // differ, as their difference is the divisor, and input outside them is not clamped here.
  return (givenEnergy - enerdyRangeDown) * (imageFillAmountMax - imageFillAmountMin) / (energyRangeUp - enerdyRangeDown) +
         imageFillAmountMin;
}
