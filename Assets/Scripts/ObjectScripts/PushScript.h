#pragma once
#include "engine/core/Component.h"

// A short push where something is shoved (the mouse stepping back from what it holds, an obstacle
// hitting): its collider pushes bodies away for half a second of game time, then it is gone.
class PushScript : public eng::Component {
public:
  static constexpr float kLifeSeconds = 0.5f;

  void Start() override;
  eng::Routine DestroyMeWithDelay(float givenDelay);
};
