// The level end and game over panels: the rating of the run by its cheese, the points counted up on
// screen, the best-score badge, and the next level offered only when there is one.
#include <algorithm>
#include <cmath>

#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace {

// The word goes to the status label, and the two states are played on the succeeded panel and the
// mouse image. All three point at string literals, so a copy owns nothing and needs no freeing.
struct LevelEndRating {
  const char* word;
  const char* panelState;
  const char* mouseState;
};

// Counts 0, 1 and 2 have their own rows; any other count takes the default row, so 3 and 5 both
// read "excellent!".
LevelEndRating RatingFor(int cheese) {
  switch (cheese) {
  case 0: return {"I'm hungry", "Succeded_0_In_Animation", "Mause_0_Animation"};
  case 1: return {"great!", "Succeded_1_In_Animation", "Mause_1_Animation"};
  case 2: return {"amazing!", "Succeded_2_In_Animation", "Mause_2_Animation"};
  default: return {"excellent!", "Succeded_3_In_Animation", "Mause_3_Animation"};
  }
}

void SetText(eng::TextLabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

} // namespace

void CanvasUI_Script::ActivateFailedLevelMenuPanel() {
  ++failedPanelOpened;
  // ActivatePauseLevel and DectivatePauseLevel both return at once while this is false, so neither
  // changes the time scale behind the panel.
  isAllowedToChangePauseStatus = false;
  SetActive(levelUIPanelRef, false);
  SetActive(failedMenuPanel, true);
  PlayAnimation(failedMenuPanel, "Failed_In_Animation");
  PlaySoundAfterDelayInRealtime("FX-GAME-Lose 1", 0.2f);
  StartRoutine(PlayAnimationAfterGivenDelay(buttonsPanelFailed, "Buttons Panel Buzz Restart Animation", 1.0f));
}

void CanvasUI_Script::ActivateSuccededLevelPanel(bool isNextLevelAllowed, int collectedCheasesAmount) {
  ++succededPanelOpened;
  lastNextLevelAllowed = isNextLevelAllowed;
  lastCollectedCheeses = collectedCheasesAmount;

  isAllowedToChangePauseStatus = false;
  // With scaled time stopped, the sounds below are delayed in real time and the points count runs
  // on unscaled time.
  GetTime().SetTimeScale(0.0f);
  isGamePaused = true;
  SetActive(levelUIPanelRef, false);
  SetActive(succededMenuPanel, true);
  // DisplayPointsIncrementing clears this flag once the final numbers are on screen.
  incrementPointsMode = true;
  SetActive(BestScoreImage, gameManagerScriptRef && gameManagerScriptRef->isResultImproved);

  std::string attention = "Buttons Panel Buzz Restart Animation";
  if (isNextLevelAllowed) {
    // The counter is raised before the comparison, so the support panel opens on the step from 1
    // to 2 and the step to 3 passes it by.
    if (++displaySupportMenuPanelCounter == 2) OpenSupportMenuPanel();
    // Counts a completion whatever its cheese, three included. StartNextLevelOrAskForRating
    // compares this with 10 after a run of fewer than three cheeses.
    ++GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese;
    eng::Log::Info("static Counter Accomplished Level 1or2 Cheese = " +
                   std::to_string(GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese));
    attention = "Buttons Panel Buzz Start Next Level Animation";
  }
  if (buttonStartNextLevel)
    if (auto* button = buttonStartNextLevel->GetComponent<eng::Button>()) button->SetInteractable(isNextLevelAllowed);
  StartRoutine(PlayAnimationAfterGivenDelay(buttonsPanelSucceded, attention, 1.0f));

  const std::string level = gameManagerScriptRef ? gameManagerScriptRef->currentLevelName : "";
  const LevelEndRating rating = RatingFor(collectedCheasesAmount);
  // The title depends on the cheese alone, while the button and its animation above follow
  // isNextLevelAllowed.
  SetText(levelFinalNumberTextMeshPro, collectedCheasesAmount == 0 ? "Try Again!" : "Level " + level + " completed!");
  SetText(levelFinalStatusTextMeshPro, rating.word);
  PlayAnimation(succededMenuPanel, rating.panelState);
  PlayAnimation(mauseUiImageOnSuccededMenu, rating.mouseState);
  switch (collectedCheasesAmount) {
  case 0:
    PlaySound("FX-UI-Level Not Completed");
    PlaySoundAfterDelayInRealtime("FX-GAME-Lose 1", 1.0f);
    PlaySoundAfterDelayInRealtime("FX-GAME-Lose 2", 2.0f);
    break;
  case 1: PlaySoundAfterDelayInRealtime("FX-GAME-Win 1", 1.5f); break;
  case 2: PlaySoundAfterDelayInRealtime("FX-GAME-Win 1", 2.2f); break;
  default: PlaySoundAfterDelayInRealtime("FX-GAME-Win 2", 2.6f); break;
  }
  SetActive(buttonsPanelSucceded, true);
  PlayAnimation(buttonsPanelSucceded, "Buttons Panel In Animation");
}

// Each call advances the count by one frame's share and rewrites the labels, until the level's
// points are reached or there are none to count.
void CanvasUI_Script::DisplayPointsIncrementing() {
  if (!gameManagerScriptRef) {
    incrementPointsMode = false;
    return;
  }
  GameManagerScript& gm = *gameManagerScriptRef;
  // The rate is the scene number plus 100 points per second: scene 5 adds 105 a second, so 210
  // points take about two seconds. The counter is not reset here, so it has to be 0 beforehand for
  // a count from zero.
  gm.pointsCounter += GetTime().UnscaledDeltaTime() * static_cast<float>(gm.currentSceneNumber + 100);
  const int counted = static_cast<int>(std::trunc(gm.pointsCounter));
  SetText(levelPointsText_TMPro, "points now:");
  SetText(totalPointsText_TMPro, "in total:");
  if (gm.levelPointsAmount == 0) {
    SetText(levelPointsNr_TMPro, "0");
    SetText(totalPointsNr_TMPro, std::to_string(gm.totalPointsAmount));
    incrementPointsMode = false;
  } else if (counted <= gm.levelPointsAmount) {
    // The level's points climb while the total, which already holds them, climbs to its end (a
    // level played out of turn is not in the total, so the total never runs below 0 or past its end).
    SetText(levelPointsNr_TMPro, std::to_string(counted));
    // With a total of 500 and 120 level points the base is 380, so a count of 50 shows 430. With a
    // total of 80 the base is held at 0, and a count of 100 shows 80.
    const int base = std::max(0, gm.totalPointsAmount - gm.levelPointsAmount);
    SetText(totalPointsNr_TMPro, std::to_string(std::min(gm.totalPointsAmount, base + counted)));
  } else {
    // A frame can jump past the end, say from 118 to 123 of 120, so the exact amounts are written
    // before the count stops.
    SetText(levelPointsNr_TMPro, std::to_string(gm.levelPointsAmount));
    SetText(totalPointsNr_TMPro, std::to_string(gm.totalPointsAmount));
    incrementPointsMode = false;
  }
}

// The counters keep the answer true after a panel has been opened once, even if its object is
// missing or has been switched off since.
bool CanvasUI_Script::IsLevelEndOrGameOverPanelUp() const {
  auto on = [](const eng::SceneObject* panel) { return panel && panel->ActiveSelf(); };
  return on(succededMenuPanel) || on(failedMenuPanel) || succededPanelOpened > 0 || failedPanelOpened > 0;
}
