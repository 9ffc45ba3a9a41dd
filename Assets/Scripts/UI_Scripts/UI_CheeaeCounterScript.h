#pragma once
#include <string>

#include "engine/core/Component.h"

class AudioManagerScript;
namespace eng {
class Animator;
}

// The cheese counter of the heads-up display: an animated picture that the game manager (a cheese
// counted) and the energy bar (energy being spent) drive through its animator.
class UI_CheeaeCounterScript : public eng::Component {
public:
  eng::Animator* cheeaeCounterAnimator = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;

  void Start() override;
  void PlayAnimation(const std::string& state);
  const std::string& LastAnimation() const { return lastAnimation_; }

private:
  void FindReferences();
  std::string lastAnimation_;
};
