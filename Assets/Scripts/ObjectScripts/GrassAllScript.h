#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// A grass tuft of the maze. When the level is built a third of the tufts vanish (never those on a
// tunnel), the rest may be mirrored (unless free grass) and grow a few flowers; a tuft sways fast
// for a moment of real time whenever the mouse, a cat, an object or the wind brushes it.
class GrassAllScript : public eng::Component {
public:
  // How fast a brushed tuft sways, and for how long (real time, so also while paused).
  static constexpr float kBrushedSpeed = 7.0f;
  static constexpr float kBrushedSeconds = 1.2f;
  // Where a mirrored tuft rests in its tile.
  static constexpr float kMirroredX = -0.2f;

  eng::Animator* grassAnimator = nullptr;
  eng::SceneObject* whiteFlower1 = nullptr;
  eng::SceneObject* whiteFlower2 = nullptr;
  eng::SceneObject* yellowFlower2 = nullptr;
  eng::SceneObject* redFlower2 = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

private:
  void Mirror();
  void GrowFlowers();
  eng::Routine CalmDownLater();
};
