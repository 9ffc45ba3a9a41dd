#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AudioManagerScript;

// Floating points labels over world places (a cheese eaten, the finish reached). The labels come
// from a pool of containers on a world-space canvas; all visible ones follow the latest place.
class CanvasCameraScript : public eng::Component {
public:
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  std::vector<eng::SceneObject*> pointsContainerArray;
  eng::SceneObject* targetedObject = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void DisplayCollectedPointsAmout(eng::SceneObject* objectAsDisplayablePlace, const std::string& textToDisplay);
  eng::Routine DisplayCollectedPointsAmoutWithDelay(eng::SceneObject* objectAsDisplayablePlace, std::string textToDisplay,
                                                   float givenDelay);
  static constexpr float kLabelSeconds = 2.0f;

private:
  eng::Routine HideAfter(eng::SceneObject* container, float seconds);
};
