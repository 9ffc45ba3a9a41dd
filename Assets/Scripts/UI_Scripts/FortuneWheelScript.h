#pragma once
#include "engine/core/Component.h"

// A turning wheel picture: it turns about the axis out of the screen with game time, so it stands
// still while the game is paused.
class FortuneWheelScript : public eng::Component {
public:
  static constexpr float kDegreesPerSecond = 50.0f;
  void Update() override;
};
