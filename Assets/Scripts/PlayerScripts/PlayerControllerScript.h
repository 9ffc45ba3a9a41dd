#pragma once
#include "engine/core/Component.h"

// The mouse. (Its modes, movement and energy arrive with the playable level work.)
class PlayerControllerScript : public eng::Component {
public:
  bool canPlayerMove = true;
  bool isPlayerEnergyConsumedByRunning = false;
};
