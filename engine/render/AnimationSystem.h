#pragma once
#include "engine/core/EngineSystem.h"

namespace eng {

// Advances every enabled animator after late update, each on its own clock.
class AnimationSystem : public EngineSystem {
public:
  void AfterLateUpdate() override;
};

} // namespace eng
