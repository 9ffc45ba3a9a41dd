// Pause, resume, freeze and the click blocker of the interface controller.
#include <algorithm>

#include "AdsScripts/AdsManagerScript.h"
#include "LoadingManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Time.h"

bool CanvasUI_Script::IsAnyBlockingPanelOn() const {
  for (eng::SceneObject* panel : {succededMenuPanel, levelsMenusContainer, startMenuPanel, failedMenuPanel})
    if (panel && panel->ActiveSelf()) return true;
  return false;
}

bool CanvasUI_Script::IsLoadingPanelUp() const {
  const LoadingManagerScript* loading = LoadingManagerScript::Instance;
  return loading && loading->loadingPanel && loading->loadingPanel->ActiveInHierarchy();
}

void CanvasUI_Script::ActivatePauseLevel(bool isSoundPlayed) {
  // The loading panel counts game time and sits over the pause menu: a pause under it could never
  // be lifted by touch. A pause would also switch off the cover of a scene change under way.
  if (!isAllowedToChangePauseStatus || IsAnyBlockingPanelOn() || IsLoadingPanelUp() || _isSceneChangeUnderWay) return;
  ++_pauseGeneration;
  _isResumeUnderWay = false;
  GetTime().SetTimeScale(0.0f);
  isGamePaused = true;
  SetActive(pauseMenuPanel, true);
  PlayAnimation(pauseMenuPanel, "Pause_In_Animation");
  SetActive(buttonsPanelPause, true);
  PlayAnimation(buttonsPanelPause, "Buttons Panel In Animation");
  if (isSoundPlayed) PlaySound("FX-GAME-Pause Activated");
  if (sceneIntro && sceneIntro->ActiveInHierarchy()) sceneIntro->SetActive(false);
  if (AreBannersOn()) StartRoutine(ShowBannerAsWithDelay(0.5f));
  SetActive(uiCovePanel, false);
}

void CanvasUI_Script::DectivatePauseLevel(bool isSoundPlayed) {
  if (!isAllowedToChangePauseStatus || _isResumeUnderWay) return;
  _isResumeUnderWay = true;
  if (AreBannersOn()) _adsManagerScriptRef->ShowBannerAd(false);
  PlayAnimation(pauseMenuPanel, "Pause_Out_Animation");
  PlayAnimation(buttonsPanelPause, "Buttons Panel Out Animation");
  StartRoutine(DeactivatePauseSettingsWithDelay(isSoundPlayed));
}

eng::Routine CanvasUI_Script::DeactivatePauseSettingsWithDelay(bool isSoundPlayed) {
  const int pauseWhenAsked = _pauseGeneration;
  co_await eng::WaitRealSeconds{0.5f};
  // A pause that began while the menu was closing (focus lost, the back key) stays in force.
  if (_pauseGeneration != pauseWhenAsked) co_return;
  _isResumeUnderWay = false;
  SetActive(pauseMenuPanel, false);
  GetTime().SetTimeScale(1.0f);
  isGamePaused = false;
  if (isSoundPlayed) PlaySound("FX-GAME-Pause Deactivated");
}

eng::Routine CanvasUI_Script::ActivatePauseLevelWithDelay(float givenDelay, bool isSoundPlayed) {
  co_await eng::WaitRealSeconds{givenDelay};
  ActivatePauseLevel(isSoundPlayed);
}

void CanvasUI_Script::SetFreezeGameStatus(bool isFrozenGame) {
  if (isFrozenGame) {
    ++_pauseGeneration;
    _isResumeUnderWay = false;
  }
  isAllowedToChangePauseStatus = !isFrozenGame;
  GetTime().SetTimeScale(isFrozenGame ? 0.0f : 1.0f);
  isGamePaused = isFrozenGame;
}

void CanvasUI_Script::PreventUserClicksTemporarly(float inactiveTime) {
  SetActive(inactivePanel, true);
  _clickBlockEndsAt = std::max(_clickBlockEndsAt, GetTime().RealTime() + inactiveTime);
  StartRoutine(ReleaseClickBlockerWhenDue(inactiveTime));
}

eng::Routine CanvasUI_Script::ReleaseClickBlockerWhenDue(float inactiveTime) {
  co_await eng::WaitRealSeconds{inactiveTime};
  // Only the latest pending end lifts the blocker: a short block never cuts a longer one short.
  if (GetTime().RealTime() + eng::Time::kTolerance >= _clickBlockEndsAt) SetActive(inactivePanel, false);
}

bool CanvasUI_Script::AreClicksBlocked() const { return inactivePanel && inactivePanel->ActiveInHierarchy(); }
