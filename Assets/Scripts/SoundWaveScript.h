#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A sound wave or a recovery wave: cats and the mouse react to it by its name when it reaches
// them. It lasts a moment and then goes (its animation may end it sooner through DestroyMe).
class SoundWaveScript : public eng::Component {
public:
  float lifeSeconds = 1.0f;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void DestroyMe();

private:
  eng::Routine DestroyAfter(float seconds);
};
