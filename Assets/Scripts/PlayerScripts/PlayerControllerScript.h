#pragma once
#include "engine/core/Component.h"

// The mouse. (Its modes, movement and energy arrive with the playable level work.)
class PlayerControllerScript : public eng::Component {
public:
  bool canPlayerMove = true;
  float playerEnergy = 50.0f;
  bool isPlayerEnergyConsumedByRunning = false;
  bool isPlayerEnergyConsumedByPushing = false;
};
