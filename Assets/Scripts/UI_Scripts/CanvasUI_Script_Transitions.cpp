// Scene changes of the interface controller: the start button's choice, restart and next level,
// the cover, and the load through the loading screen.
#include <algorithm>

#include "AdsScripts/AdsManagerScript.h"
#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "LoadingManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

namespace {

// The same scene is loaded for whatever number is selected; the number travels beside it as the
// second argument of LoadScene.
constexpr const char* kPlayingScene = "1";
constexpr float kQuickRestartSeconds = 40.0f;
constexpr int kQuickRestartsWithoutAdvert = 3;
constexpr float kCoverFadeOutSeconds = 1.5f; // the length of "UI_Cover_FadeOut_Animation"

// std::stoi reads leading digits, so "12a" gives 12. Text without a number, or a number too large
// for an int, throws and ends up as 0.
int SelectionNumber(const std::string& selection) {
  try {
    return std::stoi(selection);
  } catch (const std::exception&) {
    eng::Log::Error("Scene selection \"" + selection + "\" is not a number; loading the menu");
    return 0;
  }
}

} // namespace

// Returns a level number counted from 1, while the list counts from 0. The first status 4 wins:
// {3, 1, 4, 4} gives level 3. Entries beyond the levels in the build are left out, and an empty
// list or a count of zero or less gives level 1.
int CanvasUI_Script::ChooseLevelToPlay(const std::vector<int>& levelsStatus, int levelsInBuild) {
  const int count = std::min(static_cast<int>(levelsStatus.size()), std::max(0, levelsInBuild));
  for (int i = 0; i < count; ++i)
    if (levelsStatus[i] == 4) return i + 1;
  // Every level done: the first one with the fewest cheese.
  int chosen = 0;
  // The strict comparison keeps the earliest level on a tie: with {2, 1, 1} the choice goes from 1
  // to 2 and stays there. Here 0 in chosen means nothing chosen yet, hence the index chosen - 1.
  for (int i = 0; i < count; ++i)
    if (levelsStatus[i] < 4 && (chosen == 0 || levelsStatus[i] < levelsStatus[chosen - 1])) chosen = i + 1;
  return chosen == 0 ? 1 : chosen;
}

int CanvasUI_Script::LevelsInBuild() const {
  if (_applicationBuildSettingsScriptRef) return _applicationBuildSettingsScriptRef->levelsAmountInGame;
  // Without the build settings the length of the progress list stands in, so that callers taking
  // the smaller of the two cut nothing off.
  return gameManagerScriptRef ? static_cast<int>(gameManagerScriptRef->levelsStatusArray.size()) : 0;
}

void CanvasUI_Script::LoadLastPlayableLevel() {
  // Static so that the reference below has something lasting to bind to; being empty, it makes
  // ChooseLevelToPlay return level 1.
  static const std::vector<int> kNoProgress;
  const std::vector<int>& status = gameManagerScriptRef ? gameManagerScriptRef->levelsStatusArray : kNoProgress;
  SetStaticVariableThenLoadScene(std::to_string(ChooseLevelToPlay(status, LevelsInBuild())), false, true);
}

void CanvasUI_Script::SetStaticVariableThenLoadScene(const std::string& requiredSceneToBeOpenedNext,
                                                     bool isAdAllowedToShow, bool isRewardedAdAllowed) {
  // One change per scene: a second request in the second before the load would only disturb the
  // selection and the cover of the first.
  if (_isSceneChangeUnderWay) {
    eng::Log::Info("Scene change to " + requiredSceneToBeOpenedNext + " ignored: another one is under way");
    return;
  }
  // Raised before the delay starts, so that requests made during it are turned away.
  // AbandonSceneChange lowers it when the load cannot happen.
  _isSceneChangeUnderWay = true;
  GameManagerScript::staticSelectedCurrentScene = requiredSceneToBeOpenedNext;
  FadeInTheUICover();
  if (AreBannersOn()) _adsManagerScriptRef->ShowBannerAd(false);
  // The wait runs on the real clock, so a change asked for while game time is stopped still goes
  // ahead.
  StartRoutine(LoadSceneNameAfterDelay(1.0f, isAdAllowedToShow, isRewardedAdAllowed));
}

eng::Routine CanvasUI_Script::LoadSceneNameAfterDelay(float givenDelay, bool isAdAllowedToShow, bool isRewardedAdAllowed) {
  co_await eng::WaitRealSeconds{givenDelay};
  // An advert needs the caller's permission, an adverts manager and adverts enabled; if one is
  // lacking, the load starts at once.
  if (isAdAllowedToShow && _adsManagerScriptRef && _adsManagerScriptRef->isAdEnabled) PlayAdsThenLoadScene(isRewardedAdAllowed);
  else StartRoutine(LoadPlayableScene(0.0f));
}

eng::Routine CanvasUI_Script::LoadPlayableScene(float givenDelay) {
  // A flag separate from _isSceneChangeUnderWay, because LoadSceneWithNoAdsBefore comes here
  // directly. A second arrival ends without loading again.
  if (isSceneLoadingProcessOngoing) co_return;
  isSceneLoadingProcessOngoing = true;
  // Read before the wait, so a selection changed during givenDelay does not alter this load.
  const int sceneNumber = SelectionNumber(GameManagerScript::staticSelectedCurrentScene);
  co_await eng::WaitRealSeconds{givenDelay};
  if (!LoadingManagerScript::Instance) {
    eng::Log::Error("No loading screen to load scene " + std::to_string(sceneNumber));
    AbandonSceneChange();
    co_return;
  }
  LoadingManagerScript::Instance->LoadScene(kPlayingScene, sceneNumber);
}

// A change that cannot happen gives the scene back: later changes are taken again and the cover
// fades away (in real time, as a change may have begun from a frozen panel) instead of staying up.
void CanvasUI_Script::AbandonSceneChange() {
  isSceneLoadingProcessOngoing = false;
  _isSceneChangeUnderWay = false;
  if (!uiCovePanel) return;
  SetActive(uiCovePanel, true);
  if (auto* animator = uiCovePanel->GetComponent<eng::Animator>()) animator->SetUpdateMode(eng::AnimatorUpdateMode::RealTime);
  PlayAnimation(uiCovePanel, "UI_Cover_FadeOut_Animation");
  // The cover is switched off only after the fade has had its full length; sooner would cut the
  // animation short.
  StartRoutine(DeactivateObjectAfterGivenDelayInRealtime(uiCovePanel, kCoverFadeOutSeconds));
}

void CanvasUI_Script::LoadSceneWithNoAdsBefore() { StartRoutine(LoadPlayableScene(0.0f)); }

void CanvasUI_Script::RestartCurrentLevel() {
  const std::string current = GameManagerScript::staticSelectedCurrentScene;
  const float played = gameManagerScriptRef ? gameManagerScriptRef->thisLevelPlayedTime : 0.0f;
  // Levels played for under 40 seconds count as quick restarts. The first and second go without an
  // advert; the third brings the count to 3, resets it and allows one. A restart after 40 seconds
  // or more allows one at once and also resets the count. Without a game manager the time is 0, so
  // the restart counts as quick.
  if (played < kQuickRestartSeconds) {
    ++static_restartWithNoAdsCounter;
    if (static_restartWithNoAdsCounter < kQuickRestartsWithoutAdvert) {
      SetStaticVariableThenLoadScene(current, false, false);
      return;
    }
  }
  static_restartWithNoAdsCounter = 0;
  SetStaticVariableThenLoadScene(current, true, false);
}

void CanvasUI_Script::StartNextLevel() {
  if (!gameManagerScriptRef) return;
  const int current = SelectionNumber(gameManagerScriptRef->currentLevelName);
  // The next level must exist both in the progress and in the build: with 12 entries and 10
  // levels, level 9 leads to 10 and level 10 leads nowhere.
  const int lastLevel = std::min(static_cast<int>(gameManagerScriptRef->levelsStatusArray.size()), LevelsInBuild());
  if (current < lastLevel) SetStaticVariableThenLoadScene(std::to_string(current + 1), true, true);
}

void CanvasUI_Script::FadeInTheUICover() {
  SetActive(uiCovePanel, true);
  if (!uiCovePanel) return;
  // Real time, so the cover also closes over a game whose time is stopped.
  if (auto* animator = uiCovePanel->GetComponent<eng::Animator>()) animator->SetUpdateMode(eng::AnimatorUpdateMode::RealTime);
  PlayAnimation(uiCovePanel, "UI_Cover_FadeIn_Animation");
}

void CanvasUI_Script::FadeOutTheUICover() {
  SetActive(uiCovePanel, true);
  if (!uiCovePanel) return;
  // Game time here, unlike the fade in AbandonSceneChange, so this one stands still while game
  // time is stopped. The cover object stays active afterwards.
  if (auto* animator = uiCovePanel->GetComponent<eng::Animator>()) animator->SetUpdateMode(eng::AnimatorUpdateMode::GameTime);
  PlayAnimation(uiCovePanel, "UI_Cover_FadeOut_Animation");
}

void CanvasUI_Script::InstantFadeInTheUICover() { SetActive(uiCovePanel, true); }
