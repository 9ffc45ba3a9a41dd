#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The interface controller: panels, pause, the button dispatcher. (What the game flow calls is here
// now; the interface work completes it.)
class CanvasUI_Script : public eng::Component {
public:
  eng::SceneObject* accessRestrictionPanel = nullptr;
  eng::SceneObject* uiDemoWatermarkPanel = nullptr; // shown in demo builds
  bool isGamePaused = false;
  std::string cheeseScoreText;
  int failedPanelOpened = 0;
  int succededPanelOpened = 0;
  bool lastNextLevelAllowed = false;
  int lastCollectedCheeses = 0;
  std::string lastTutorial;

  void Fields(eng::FieldVisitor& f) override;
  void SetCheeseScoreText(const std::string& text) { cheeseScoreText = text; }
  void ActivateFailedLevelMenuPanel() { ++failedPanelOpened; }
  void ActivateSuccededLevelPanel(bool isNextLevelAllowed, int collectedCheasesAmount);
  eng::Routine ActivateObjectAfterGivenDelay(eng::SceneObject* object, float delay);
  eng::Routine DeactivateObjectAfterGivenDelayInRealtime(eng::SceneObject* object, float delay);
  void ManageTutorials(const std::string& animationName) { lastTutorial = animationName; }
};
