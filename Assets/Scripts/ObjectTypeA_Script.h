#pragma once
#include "PlayerScripts/UsableObjectReactionsToMouse.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// Food or drink the mouse pushes into a cat's way (a usable object of type A): a cat that takes it
// eats or drinks it for a while and leaves it empty.
class ObjectTypeA_Script : public eng::Component, public UsableObjectReactionsToMouse {
public:
  bool isConsumedNowByCat = false;
  eng::Animator* animatorRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  bool IsConsumedNowByCat() const override { return isConsumedNowByCat; }
};
