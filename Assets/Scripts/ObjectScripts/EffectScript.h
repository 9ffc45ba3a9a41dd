#pragma once
#include "ObjectScripts/effectTypeEnum.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// A one-shot animated picture (the explosion of an obstacle's hit); its animation ends it.
class EffectScript : public eng::Component {
public:
  eng::Animator* effectAnimator = nullptr;
  effectTypeEnum thisEffectType = effectTypeEnum::VARIANT_1;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void PlayThisEffectAnimation();
  void DestroyMe();
};
