#pragma once
#include "engine/core/Component.h"

class CanvasUI_Script;

// On the levels menu's page buttons (next, previous, back). They act through the interface's
// button dispatcher by their names; this only keeps the interface at hand.
class NavigateLevelButtonScript : public eng::Component {
public:
  eng::SceneObject* navigateLeveButton = nullptr;
  CanvasUI_Script* CanvasUI_ScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
};
