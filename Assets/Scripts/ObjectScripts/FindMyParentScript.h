#pragma once
#include "engine/core/Component.h"

// Marks a part of a template with the object it belongs to, for code that reaches the part first.
class FindMyParentScript : public eng::Component {
public:
  eng::SceneObject* thisObjectsParent = nullptr;

  void Fields(eng::FieldVisitor& f) override;
};
