#include "UI_Scripts/CanvasCameraScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(CanvasCameraScript);

void CanvasCameraScript::DisplayCollectedPointsAmout(eng::SceneObject* place, const std::string& text) {
  shown_.push_back({place, text});
}
