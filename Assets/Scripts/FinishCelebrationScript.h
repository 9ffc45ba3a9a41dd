#pragma once
#include "engine/core/Component.h"

class GameManagerScript;
namespace eng {
class ParticleEmitter;
class SpriteRenderer;
} // namespace eng

// The moment of reaching the finish: as the level is won, the finish's light flashes out in rings
// and a burst of sparks flies up, in the two seconds before the level end panel comes. It only
// watches the game's status.
class FinishCelebrationScript : public eng::Component {
public:
  eng::ParticleEmitter* sparks = nullptr;
  eng::SpriteRenderer* flash = nullptr;
  float flashSeconds = 0.7f;
  int flashes = 2;
  float flashEndScale = 2.6f;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  bool HasCelebrated() const { return _celebrated; }

private:
  void ShowFlash(float elapsed);

  GameManagerScript* _gameManagerScriptRef = nullptr;
  bool _celebrated = false;
  float _elapsed = 0.0f;
};
