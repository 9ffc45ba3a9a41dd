#pragma once
#include <string>

#include "engine/core/Component.h"

// The cheese counter of the heads-up display.
class UI_CheeaeCounterScript : public eng::Component {
public:
  void PlayAnimation(const std::string& state);
  const std::string& LastAnimation() const { return lastAnimation_; }

private:
  std::string lastAnimation_;
};
