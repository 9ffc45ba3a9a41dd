/*
 * Runs the interface: menus, the level intro, tutorials, the back key and the small delayed steps
 * they share. Awake builds the level pages and then ties the buttons under the canvas to one
 * dispatcher. Start finds the other managers, clears the menus and then splits: scene "0" gets the
 * start menu, other scenes the intro, tutorials and bonus buttons. From then on Update polls the
 * keys. isAllowedToChangePauseStatus is shared state, cleared at start-up and while the info or
 * quit panel is open.
 */
#include "UI_Scripts/CanvasUI_Script.h"

#include "AdsScripts/AdsManagerScript.h"
#include "ApplicationBuildSettingsScript.h"
#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

ENG_REGISTER_COMPONENT(CanvasUI_Script);

// The strings are the keys that files use for these members, so their spelling has to match the
// data, odd forms included.
void CanvasUI_Script::Fields(eng::FieldVisitor& f) {
  f.Field("levelUIPanelRef", levelUIPanelRef);
  f.Field("accessRestrictionPanel", accessRestrictionPanel);
  f.Field("joystick", joystick);
  f.Field("buttonAction_1", buttonAction_1);
  f.Field("buttonAction_2", buttonAction_2);
  f.Field("inactivePanel", inactivePanel);
  f.Field("DebugText_TMPro", DebugText_TMPro);
  f.Field("startMenuPanel", startMenuPanel);
  f.Field("buttonsPanelStart", buttonsPanelStart);
  f.Field("mauseUiImageOnStartMenu", mauseUiImageOnStartMenu);
  f.Field("gameShareImage", gameShareImage);
  f.Field("bonusA_Button", bonusA_Button);
  f.Field("bonusB_Button", bonusB_Button);
  f.Field("bonusC_Button", bonusC_Button);
  f.Field("rewardInfoMenuPanel", rewardInfoMenuPanel);
  f.Field("arrayOfBonusesInfoPanels", arrayOfBonusesInfoPanels);
  f.Field("networkInfoMenuPanel", networkInfoMenuPanel);
  f.Field("manageBonusMenuPanel", manageBonusMenuPanel);
  f.Field("adsBlockedNumberTextMeshPro", adsBlockedNumberTextMeshPro);
  f.Field("lifeTotalNumberTextMeshPro", lifeTotalNumberTextMeshPro);
  f.Field("rateGameGPSPanel", rateGameGPSPanel);
  f.Field("uiGuidePanel", uiGuidePanel);
  f.Field("uiDemoWatermarkPanel", uiDemoWatermarkPanel);
  f.Field("pauseMenuPanel", pauseMenuPanel);
  f.Field("buttonsPanelPause", buttonsPanelPause);
  f.Field("succededMenuPanel", succededMenuPanel);
  f.Field("buttonsPanelSucceded", buttonsPanelSucceded);
  f.Field("buttonStartNextLevel", buttonStartNextLevel);
  f.Field("cheaseImage1", cheaseImage1);
  f.Field("cheaseImage2", cheaseImage2);
  f.Field("cheaseImage3", cheaseImage3);
  f.Field("levelFinalNumberTextMeshPro", levelFinalNumberTextMeshPro);
  f.Field("levelFinalStatusTextMeshPro", levelFinalStatusTextMeshPro);
  f.Field("levelPointsNr_TMPro", levelPointsNr_TMPro);
  f.Field("levelPointsText_TMPro", levelPointsText_TMPro);
  f.Field("totalPointsNr_TMPro", totalPointsNr_TMPro);
  f.Field("totalPointsText_TMPro", totalPointsText_TMPro);
  f.Field("mauseUiImageOnSuccededMenu", mauseUiImageOnSuccededMenu);
  f.Field("BestScoreImage", BestScoreImage);
  f.Field("failedMenuPanel", failedMenuPanel);
  f.Field("buttonsPanelFailed", buttonsPanelFailed);
  f.Field("levelsMenusContainer", levelsMenusContainer);
  f.Field("levelsMenusPanel", levelsMenusPanel);
  f.Field("sceneIntro", sceneIntro);
  f.Field("levelNumberTextMeshPro", levelNumberTextMeshPro);
  f.Field("levelTextTextMeshPro", levelTextTextMeshPro);
  f.Field("cheaseScoreTMP", cheaseScoreTMP);
  f.Field("arrayOfLevelsMenu", arrayOfLevelsMenu);
  f.Field("quitMenuPanel", quitMenuPanel);
  f.Field("infoMenuPanel", infoMenuPanel);
  f.Field("supportMenuPanel", supportMenuPanel);
  f.Field("versionNumberTextTMP", versionNumberTextTMP);
  f.Field("arrayOfHearts", arrayOfHearts);
  f.Field("recoverLifeMenuPanel", recoverLifeMenuPanel);
  f.Field("buttonUseCollectedLife", buttonUseCollectedLife);
  f.Field("buttonVideoBonusFRecoverLife", buttonVideoBonusFRecoverLife);
  f.Field("infoUpdateGameMenuPanel", infoUpdateGameMenuPanel);
  f.Field("uiCovePanel", uiCovePanel);
  f.Field("settingsMenuPanel", settingsMenuPanel);
  f.Field("settingsJoystickMenuPanel", settingsJoystickMenuPanel);
  f.Field("settingsSoundsMenuPanel", settingsSoundsMenuPanel);
  f.Field("removeDataMenuPanel", removeDataMenuPanel);
  f.Field("settingsJoystickTypeSlider", settingsJoystickTypeSlider);
  f.Field("settingsJoystickSensitivitySlider", settingsJoystickSensitivitySlider);
  f.Field("settingsMusicSensitivitySlider", settingsMusicSensitivitySlider);
  f.Field("settingsSoundFXSensitivitySlider", settingsSoundFXSensitivitySlider);
  f.Field("RemoveDataMenyPanelQuestion_1_TMP", RemoveDataMenyPanelQuestion_1_TMP);
  f.Field("RemoveDataMenyPanelQuestion_2_TMP", RemoveDataMenyPanelQuestion_2_TMP);
  f.Field("RemoveDataMenyPanelImageInfoBack", RemoveDataMenyPanelImageInfoBack);
  f.Field("shareNotePanel", shareNotePanel);
  f.Field("shareNoteText", shareNoteText);
  // Bindings for buttons and animation events wired in files.
  f.Operation("ExecutePressedButtonsAction", [this] { ExecutePressedButtonsAction(); });
  // The argument arrives as text and is compared exactly: "true" freezes the game, while "True",
  // "1" or an empty text count as false.
  f.Operation("SetFreezeGameStatus", [this](std::string_view on) { SetFreezeGameStatus(on == "true"); });
  f.Operation("LoadSceneWithNoAdsBefore", [this] { LoadSceneWithNoAdsBefore(); });
  f.Operation("InstantFadeInTheUICover", [this] { InstantFadeInTheUICover(); });
}

void CanvasUI_Script::Awake() {
  // Pause changes stay locked at first; the routine started next lifts the lock after two seconds.
  isAllowedToChangePauseStatus = false;
  StartRoutine(EnableisAllowedToChangePauseStatusWIthDelay(2.0f));
  gameScreenShotImagefilePath = (eng::DataFolders::TempDir() / "Screen Shot img.png").string();
  gameShareImagefilePath = (eng::DataFolders::TempDir() / "shared img.png").string();
  BuildLevelsMenuPages();
  // Has to follow BuildLevelsMenuPages, since it wires only the buttons that exist at this moment.
  // A button created later needs its own click handler.
  ConnectButtonsToDispatcher();
}

void CanvasUI_Script::ConnectButtonsToDispatcher() {
  std::vector<eng::Button*> buttons;
  // The second argument takes in children that are switched off, so the buttons on closed menus
  // are wired too.
  Object().GetComponentsInChildren(buttons, true);
  for (eng::Button* button : buttons)
    button->AddClickHandler([this](eng::SceneObject& pressed) { ExecutePressedButtonsAction(pressed); });
}

eng::Routine CanvasUI_Script::EnableisAllowedToChangePauseStatusWIthDelay(float givenDelay) {
  eng::Log::Info(std::string("isAllowedToChangePauseStatus = ") + (isAllowedToChangePauseStatus ? "True" : "False"));
  co_await eng::WaitSeconds{givenDelay};
  AllowPauseChangesAfterStartUp();
  eng::Log::Info(std::string("isAllowedToChangePauseStatus = ") + (isAllowedToChangePauseStatus ? "True" : "False"));
}

void CanvasUI_Script::Start() {
  eng::Scene& scene = GetScene();
  // A lookup gives null when the scene lacks the object, so the methods below test these pointers
  // before using them.
  _applicationBuildSettingsScriptRef = scene.FindObjectOfType<ApplicationBuildSettingsScript>();
  gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  _adsManagerScriptRef = scene.FindObjectOfType<AdsManagerScript>();
  _playerControllerScriptRef = scene.FindObjectOfType<PlayerControllerScript>();

  // After every creation step, when the fixed button names are known.
  HideButtonsThatCannotAct();
  ResetLevelUIPanel();
  // Also switches the cover panel off, so it has to come before StartLevelIntro, which fades that
  // cover out.
  DeactivateAllMenus();
  SetCurrentLevelText();
  StartRoutine(CheckIfGameUpdateAvailable());
  // The bonus buttons join the start-up with their own panels.
  if (GameManagerScript::staticSelectedCurrentScene == "0") {
    ActivateStartMenuPanel();
    SetActive(levelUIPanelRef, false);
    return;
  }
  StartLevelIntro();
  // "none" matches no tutorial name, so only a tutorial that belongs to the scene itself can start
  // here.
  ManageTutorials("none");
  // Without an advert manager the buttons are set up as if rewarded adverts were not in use.
  InitializeBonusButtons(_adsManagerScriptRef && _adsManagerScriptRef->isRewardedAdsInUse);
}

void CanvasUI_Script::StartLevelIntro() {
  // Clicks are held back for the same 2 seconds after which the cover is switched off below; the
  // intro picture stays until 5 seconds have passed.
  PreventUserClicksTemporarly(2.0f);
  FadeOutTheUICover();
  SetActive(sceneIntro, true);
  if (levelNumberTextMeshPro) SetActive(&levelNumberTextMeshPro->Object(), true);
  if (levelTextTextMeshPro) SetActive(&levelTextTextMeshPro->Object(), true);
  PlaySoundAfterDelayInRealtime("FX-UI-Intro Start Level", 0.5f);
  StartRoutine(DeactivateObjectByWaitForSeconds(sceneIntro, 5.0f));
  StartRoutine(DeactivateObjectByWaitForSeconds(uiCovePanel, 2.0f));
}

void CanvasUI_Script::ResetLevelUIPanel() {
  // Off and on again, so everything under the heads-up panel runs its on-enable steps afresh.
  SetActive(levelUIPanelRef, false);
  SetActive(levelUIPanelRef, true);
}

void CanvasUI_Script::DeactivateAllMenus() {
  DeactivateAllLevelMenus();
  // A new menu panel belongs in this list, or it stays open at start-up if the scene file has it
  // on. The intro and the guide picture are absent because StartLevelIntro and ManageTutorials
  // handle them.
  for (eng::SceneObject* panel :
       {pauseMenuPanel, failedMenuPanel, succededMenuPanel, quitMenuPanel, infoMenuPanel, supportMenuPanel,
        recoverLifeMenuPanel, infoUpdateGameMenuPanel, uiCovePanel, rateGameGPSPanel, rewardInfoMenuPanel,
        networkInfoMenuPanel, shareNotePanel, settingsMenuPanel, settingsJoystickMenuPanel, settingsSoundsMenuPanel, removeDataMenuPanel,
        manageBonusMenuPanel, inactivePanel})
    SetActive(panel, false);
  // The start menu is the exception: it is switched by scene, so in scene "0" this call turns it
  // on.
  SetActive(startMenuPanel, GameManagerScript::staticSelectedCurrentScene == "0");
}

void CanvasUI_Script::ActivateStartMenuPanel() {
  // The panel goes on first, so the mouse picture inside it is active when its animation is
  // started.
  SetActive(startMenuPanel, true);
  PlayAnimation(mauseUiImageOnStartMenu, "Mause_Intro_Animation");
  PlaySoundAfterDelayInRealtime("FX-GAME-Suprise", 1.0f);
}

void CanvasUI_Script::SetCurrentLevelText() {
  // Without a game manager the label keeps the text it already has.
  if (levelNumberTextMeshPro && gameManagerScriptRef) levelNumberTextMeshPro->SetText(gameManagerScriptRef->currentLevelName);
}

void CanvasUI_Script::Update() {
  // Menus and every panel that stops play are worked with the keys or a controller; in play the
  // same keys steer.
  if (eng::UiSystem* ui = GetUi())
    ui->SetKeyboardNavigation(GameManagerScript::staticSelectedCurrentScene == "0" || isGamePaused);
  if (incrementPointsMode) DisplayPointsIncrementing();
  // The back key means nothing once a scene change is under way; while a resume is under way it
  // pauses again.
  if (GetInput().BackPressed() && !_isSceneChangeUnderWay) {
    // Three cases: in play the key pauses; when paused it resumes; when paused with a resume
    // already running it takes the second branch and pauses again.
    if (isGamePaused && !_isResumeUnderWay) DectivatePauseLevel(true);
    else ActivatePauseLevel(true);
    // The same key press also closes these two panels, whichever branch ran above.
    CloseRewardInfoMenuPanel();
    CloseGameUpdateMenuPanel();
  }
  // Stands outside the back key's condition, so a screenshot can be taken during a scene change
  // too.
  if (GetInput().GetKeyDown(eng::Key::F12)) StartRoutine(TakeScreenshot());
}

void CanvasUI_Script::OnApplicationFocus(bool isFocused) {
  eng::Log::Info(std::string("iApplicationFocused = ") + (isFocused ? "True" : "False"));
  // Losing the focus pauses the game, but getting it back does not resume it; the player has to do
  // that.
  if (!isFocused) ActivatePauseLevel(false);
}

void CanvasUI_Script::CloseRewardInfoMenuPanel() {
  // The single pictures are hidden along with their panel, so the last bonus shown does not
  // reappear when the panel opens next.
  for (eng::SceneObject* picture : arrayOfBonusesInfoPanels) SetActive(picture, false);
  SetActive(rewardInfoMenuPanel, false);
}

void CanvasUI_Script::CloseGameUpdateMenuPanel() { SetActive(infoUpdateGameMenuPanel, false); }

void CanvasUI_Script::SetCheeseScoreText(const std::string& text) {
  // The text is kept even when there is no label, so cheeseScoreText can be read in either case.
  cheeseScoreText = text;
  if (cheaseScoreTMP) cheaseScoreTMP->SetText(text);
}

void CanvasUI_Script::ConnectVoiceButtonWithPlayerVoice() {
  // The zone switches itself off once set up, so it is looked for switched off too.
  PlayerVoiceScript* voice = GetScene().FindObjectOfType<PlayerVoiceScript>(true);
  // Any voice script that does not carry this exact name is refused and the reference becomes
  // null, which also clears one from an earlier call.
  _playerVoiceScriptRef = voice && voice->Name() == "Player Voice Zone" ? voice : nullptr;
}

// --- Info, support and quit panels ---

void CanvasUI_Script::OpenInfoMenuPanel() {
  SetActive(infoMenuPanel, true);
  // Locks pause changes while the panel is open. CloseInfoMenuPanel lifts the lock, so closing the
  // panel by any other way has to do the same.
  isAllowedToChangePauseStatus = false;
  if (versionNumberTextTMP && _applicationBuildSettingsScriptRef)
    versionNumberTextTMP->SetText("Version: " + _applicationBuildSettingsScriptRef->applicationVersion);
}

void CanvasUI_Script::CloseInfoMenuPanel() {
  SetActive(infoMenuPanel, false);
  isAllowedToChangePauseStatus = true;
}

// Unlike the info and quit panels, this one leaves the pause lock alone.
void CanvasUI_Script::OpenSupportMenuPanel() { SetActive(supportMenuPanel, true); }

void CanvasUI_Script::CloseSupportMenuPanel() { SetActive(supportMenuPanel, false); }

void CanvasUI_Script::OpenQuitMenuPanel() {
  SetActive(quitMenuPanel, true);
  isAllowedToChangePauseStatus = false;
}

void CanvasUI_Script::CloseQuitMenuPanel() {
  SetActive(quitMenuPanel, false);
  // Undoes the lock set by OpenQuitMenuPanel; the two have to stay paired.
  isAllowedToChangePauseStatus = true;
}

void CanvasUI_Script::QuitGame() {
  eng::Log::Info("Quiting game...");
  GetEngine().RequestQuit();
}

// --- Tutorials ---

void CanvasUI_Script::ManageTutorials(const std::string& givenTutorialName) {
  lastTutorial = givenTutorialName;
  // The guide goes off on every call, even when nothing new is scheduled below.
  SetActive(uiGuidePanel, false);
  const std::string& scene = GameManagerScript::staticSelectedCurrentScene;
  if (scene == "1") {
    if (static_shallDisplayTutorial_1) {
      // Each tutorial has its own flag, cleared before scheduling, so a later call does not show
      // the same tutorial again.
      static_shallDisplayTutorial_1 = false;
      ScheduleTutorial(uiGuidePanel, "Guide Tutorial 1 Animation", 4.0f);
    }
    // Needs the caller to name it, unlike the others, which depend on the scene and their flag
    // alone. It therefore appears at once, with a delay of 0 instead of 4 seconds.
    if (givenTutorialName == "Guide Tutorial 2 Animation" && static_shallDisplayTutorial_2) {
      static_shallDisplayTutorial_2 = false;
      ScheduleTutorial(uiGuidePanel, "Guide Tutorial 2 Animation", 0.0f);
    }
  } else if (scene == "2" && static_shallDisplayTutorial_3) {
    static_shallDisplayTutorial_3 = false;
    ScheduleTutorial(uiGuidePanel, "Guide Tutorial 3 Animation", 4.0f);
  } else if (scene == "6" && static_shallDisplayTutorial_4) {
    static_shallDisplayTutorial_4 = false;
    ScheduleTutorial(uiGuidePanel, "Guide Tutorial 4 Animation", 4.0f);
  }
}

void CanvasUI_Script::ScheduleTutorial(eng::SceneObject* guide, const std::string& animationName, float showAfter) {
  // One guide picture: a new tutorial takes it over, so what an earlier one still had pending is dropped.
  for (eng::RoutineHandle pending : _tutorialRoutines) StopRoutine(pending);
  // All three waits start now, so the 10 seconds include the delay: with showAfter 4 the guide is
  // visible for about 6 seconds, with 0 for about 10. A delay of 10 or more would leave no time to
  // see it.
  _tutorialRoutines = {StartRoutine(ActivateObjectByWaitForSeconds(guide, showAfter)),
                       StartRoutine(PlayAnimationAfterDelayByWaitForSeconds(guide, animationName, showAfter)),
                       StartRoutine(DeactivateObjectByWaitForSeconds(guide, 10.0f))};
}

// --- Generic delayed actions ---

eng::Routine CanvasUI_Script::ActivateObjectAfterGivenDelay(eng::SceneObject* givenGameObject, float givenDelay) {
  // Waits in real seconds, whereas ActivateObjectByWaitForSeconds uses WaitSeconds; the choice
  // matters for steps that have to go on while game time is stopped.
  co_await eng::WaitRealSeconds{givenDelay};
  SetActive(givenGameObject, true);
}

eng::Routine CanvasUI_Script::DeactivateObjectAfterGivenDelayInRealtime(eng::SceneObject* givenGameObject, float givenDelay) {
  // The real-time counterpart of DeactivateObjectByWaitForSeconds.
  co_await eng::WaitRealSeconds{givenDelay};
  SetActive(givenGameObject, false);
}

eng::Routine CanvasUI_Script::ActivateObjectByWaitForSeconds(eng::SceneObject* givenObject, float delayTime) {
  co_await eng::WaitSeconds{delayTime};
  SetActive(givenObject, true);
}

eng::Routine CanvasUI_Script::DeactivateObjectByWaitForSeconds(eng::SceneObject* givenObject, float delayTime) {
  // The object is touched only after the wait, so it has to exist until then; this goes for the
  // other delayed steps as well.
  co_await eng::WaitSeconds{delayTime};
  SetActive(givenObject, false);
}

eng::Routine CanvasUI_Script::DestroyObjectByWaitForSeconds(eng::SceneObject* givenObject, float delayTime) {
  co_await eng::WaitSeconds{delayTime};
  // Destroyed through the object's own scene, which need not be the one this canvas is in.
  if (givenObject) givenObject->GetScene().Destroy(givenObject);
}

// The name is a copy because the routine goes on after the caller's string may be gone.
eng::Routine CanvasUI_Script::PlayAnimationAfterGivenDelay(eng::SceneObject* givenGameObject, std::string animationName,
                                                          float givenDelay) {
  co_await eng::WaitRealSeconds{givenDelay};
  PlayAnimation(givenGameObject, animationName);
}

eng::Routine CanvasUI_Script::PlayAnimationAfterDelayByWaitForSeconds(eng::SceneObject* givenGameObject,
                                                                     std::string animationName, float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  PlayAnimation(givenGameObject, animationName);
}

// --- Helpers ---

void CanvasUI_Script::PlaySound(const std::string& name) {
  if (audioManagerScriptRef) audioManagerScriptRef->PlaySound(name, false);
}

void CanvasUI_Script::PlaySoundAfterDelayInRealtime(const std::string& name, float delay) {
  // The audio manager supplies the routine but it is started on this canvas, so it belongs to the
  // canvas.
  if (audioManagerScriptRef) StartRoutine(audioManagerScriptRef->PlaySoundAfterGivenDelayInRealtime(name, delay));
}

void CanvasUI_Script::SetActive(eng::SceneObject* object, bool active) {
  // Accepts null, which lets callers such as DeactivateAllMenus pass panels that were not set in
  // the scene file without checking them.
  if (object) object->SetActive(active);
}

void CanvasUI_Script::PlayAnimation(eng::SceneObject* object, const std::string& state) {
  // A missing object is passed over silently, while an object without an animator is logged, since
  // there the animation was expected to play.
  if (!object) return;
  if (auto* animator = object->GetComponent<eng::Animator>()) animator->Play(state);
  else eng::Log::Warning("No animator on \"" + object->Name() + "\" to play \"" + state + "\"");
}
