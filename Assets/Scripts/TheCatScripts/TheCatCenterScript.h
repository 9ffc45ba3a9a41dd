#pragma once
#include "engine/core/Component.h"

class TheCatScript;

// A small trigger at the cat's middle: it tells the cat when it has reached the marker it walks or
// runs to, so a step or a hunt ends on arrival rather than by its timer.
class TheCatCenterScript : public eng::Component {
public:
  eng::SceneObject* catBody = nullptr;
  TheCatScript* catBodyScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;

private:
  void React(eng::Collider& other);
};
