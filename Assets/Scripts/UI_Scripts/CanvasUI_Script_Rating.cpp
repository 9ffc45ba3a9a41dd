// Asking, now and then after a completed level, for a rating in the store, and the store links.
#include "GameManagerScript.h"
#include "LocalizationScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

namespace {

constexpr int kThreeCheeseRunsBeforeAsking = 6;
constexpr int kCompletionsBeforeAsking = 10;

} // namespace

// The next-level button: the next level, or the rating prompt in its place when enough good runs
// have been counted and the player has neither rated nor declined.
void CanvasUI_Script::StartNextLevelOrAskForRating() {
  GameManagerScript* gm = gameManagerScriptRef;
  if (!gm || !gm->isRatingEnabled || gm->wasGameRatedInGooglePlayStore) {
    StartNextLevel();
    return;
  }
  int& threeCheeseRuns = GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese;
  if (gm->collectedCheases >= 3) {
    if (threeCheeseRuns < kThreeCheeseRunsBeforeAsking) {
      ++threeCheeseRuns;
      eng::Log::Info("static Counter Accomplished Level With 3Cheese = " + std::to_string(threeCheeseRuns));
      StartNextLevel();
    } else {
      DisplayRateGameGPSPanel();
    }
    return;
  }
  if (GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese < kCompletionsBeforeAsking) StartNextLevel();
  else DisplayRateGameGPSPanel();
}

void CanvasUI_Script::DisplayRateGameGPSPanel() {
  SetActive(rateGameGPSPanel, true);
  GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese = 0;
  GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese = 0;
}

void CanvasUI_Script::AcceptRating() {
  eng::OpenUrl::Open(LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
  if (gameManagerScriptRef) {
    gameManagerScriptRef->wasGameRatedInGooglePlayStore = true;
    gameManagerScriptRef->SaveGameDataToFile();
  }
  eng::Log::Info("Tu nadpisuje ze gracz oddal glos!");
  SetActive(rateGameGPSPanel, false);
}

void CanvasUI_Script::PostponeRating() {
  SetActive(rateGameGPSPanel, false);
  if (gameManagerScriptRef) gameManagerScriptRef->wasGameRatedInGooglePlayStore = false;
}

void CanvasUI_Script::RefuseRating() {
  SetActive(rateGameGPSPanel, false);
  if (gameManagerScriptRef) {
    gameManagerScriptRef->wasGameRatedInGooglePlayStore = true;
    gameManagerScriptRef->SaveGameDataToFile();
  }
}

void CanvasUI_Script::OpenGameStorePage() { eng::OpenUrl::Open(LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE); }

void CanvasUI_Script::OpenDeveloperStorePage() {
  eng::OpenUrl::Open(LocalizationScript::LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE);
}
