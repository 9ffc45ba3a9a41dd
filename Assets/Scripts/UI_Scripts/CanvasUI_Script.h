#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AdsManagerScript;
class ApplicationBuildSettingsScript;
class AudioManagerScript;
class GameManagerScript;
class PlayerControllerScript;
class PlayerVoiceScript;

namespace eng {
class Image;
class Slider;
class TextLabel;
} // namespace eng

// The interface controller on "Canvas UI": owns every panel, decides which are visible, pauses and
// freezes game time, handles every button press in one dispatcher and starts every scene load.
class CanvasUI_Script : public eng::Component {
public:
  // Scene wiring and state, in the order the interface declares them.
  ApplicationBuildSettingsScript* _applicationBuildSettingsScriptRef = nullptr;
  GameManagerScript* gameManagerScriptRef = nullptr;
  AudioManagerScript* audioManagerScriptRef = nullptr;
  AdsManagerScript* _adsManagerScriptRef = nullptr;
  eng::SceneObject* levelUIPanelRef = nullptr;
  eng::SceneObject* accessRestrictionPanel = nullptr;
  eng::SceneObject* joystick = nullptr;
  eng::SceneObject* buttonAction_1 = nullptr;
  eng::SceneObject* buttonAction_2 = nullptr;
  std::string gameScreenShotImagefilePath;
  eng::SceneObject* inactivePanel = nullptr;
  PlayerVoiceScript* _playerVoiceScriptRef = nullptr;
  PlayerControllerScript* _playerControllerScriptRef = nullptr;
  eng::TextLabel* DebugText_TMPro = nullptr;
  bool isSceneLoadingProcessOngoing = false;
  eng::SceneObject* startMenuPanel = nullptr;
  eng::SceneObject* buttonsPanelStart = nullptr;
  eng::SceneObject* mauseUiImageOnStartMenu = nullptr;
  eng::Image* gameShareImage = nullptr;
  std::string gameShareImagefilePath;
  std::string bonusTypeUsed = "None";
  eng::SceneObject* bonusA_Button = nullptr;
  eng::SceneObject* bonusB_Button = nullptr;
  eng::SceneObject* bonusC_Button = nullptr;
  eng::SceneObject* rewardInfoMenuPanel = nullptr;
  std::vector<eng::SceneObject*> arrayOfBonusesInfoPanels;
  eng::SceneObject* networkInfoMenuPanel = nullptr;
  eng::SceneObject* manageBonusMenuPanel = nullptr;
  eng::TextLabel* adsBlockedNumberTextMeshPro = nullptr;
  eng::TextLabel* lifeTotalNumberTextMeshPro = nullptr;
  int episodeUnlockingAttemptCounter = 0;
  eng::SceneObject* rateGameGPSPanel = nullptr;
  eng::SceneObject* uiGuidePanel = nullptr;
  eng::SceneObject* uiDemoWatermarkPanel = nullptr;
  eng::SceneObject* pauseMenuPanel = nullptr;
  eng::SceneObject* buttonsPanelPause = nullptr;
  bool isGamePaused = false;
  bool isAllowedToChangePauseStatus = false;
  eng::SceneObject* succededMenuPanel = nullptr;
  eng::SceneObject* buttonsPanelSucceded = nullptr;
  eng::SceneObject* buttonStartNextLevel = nullptr;
  eng::SceneObject* cheaseImage1 = nullptr;
  eng::SceneObject* cheaseImage2 = nullptr;
  eng::SceneObject* cheaseImage3 = nullptr;
  eng::TextLabel* levelFinalNumberTextMeshPro = nullptr;
  eng::TextLabel* levelFinalStatusTextMeshPro = nullptr;
  bool incrementPointsMode = false;
  eng::TextLabel* levelPointsNr_TMPro = nullptr;
  eng::TextLabel* levelPointsText_TMPro = nullptr;
  eng::TextLabel* totalPointsNr_TMPro = nullptr;
  eng::TextLabel* totalPointsText_TMPro = nullptr;
  eng::SceneObject* mauseUiImageOnSuccededMenu = nullptr;
  eng::SceneObject* BestScoreImage = nullptr;
  eng::SceneObject* failedMenuPanel = nullptr;
  eng::SceneObject* buttonsPanelFailed = nullptr;
  eng::SceneObject* levelsMenusContainer = nullptr;
  eng::SceneObject* levelsMenusPanel = nullptr;
  eng::SceneObject* sceneIntro = nullptr;
  eng::TextLabel* levelNumberTextMeshPro = nullptr;
  eng::TextLabel* levelTextTextMeshPro = nullptr;
  eng::TextLabel* cheaseScoreTMP = nullptr;
  std::vector<eng::SceneObject*> arrayOfLevelsMenu;
  eng::SceneObject* quitMenuPanel = nullptr;
  eng::SceneObject* infoMenuPanel = nullptr;
  eng::SceneObject* supportMenuPanel = nullptr;
  eng::TextLabel* versionNumberTextTMP = nullptr;
  int _supportCounter = 0;
  std::vector<eng::SceneObject*> arrayOfHearts;
  eng::SceneObject* recoverLifeMenuPanel = nullptr;
  eng::SceneObject* buttonUseCollectedLife = nullptr;
  eng::SceneObject* buttonVideoBonusFRecoverLife = nullptr;
  eng::SceneObject* infoUpdateGameMenuPanel = nullptr;
  eng::SceneObject* uiCovePanel = nullptr;
  eng::SceneObject* settingsMenuPanel = nullptr;
  eng::SceneObject* settingsJoystickMenuPanel = nullptr;
  eng::SceneObject* settingsSoundsMenuPanel = nullptr;
  eng::SceneObject* removeDataMenuPanel = nullptr;
  eng::Slider* settingsJoystickTypeSlider = nullptr;
  eng::Slider* settingsJoystickSensitivitySlider = nullptr;
  eng::Slider* settingsMusicSensitivitySlider = nullptr;
  eng::Slider* settingsSoundFXSensitivitySlider = nullptr;
  int _removeDataConfirmationCounter = 0;
  eng::TextLabel* RemoveDataMenyPanelQuestion_1_TMP = nullptr;
  eng::TextLabel* RemoveDataMenyPanelQuestion_2_TMP = nullptr;
  eng::SceneObject* RemoveDataMenyPanelImageInfoBack = nullptr;

  // Kept for the whole run.
  static inline int static_restartWithNoAdsCounter = 0;
  static inline int static_AdsCounter_NewLevelOened = 0;
  static inline bool static_shallDisplayTutorial_1 = true;
  static inline bool static_shallDisplayTutorial_2 = true;
  static inline bool static_shallDisplayTutorial_3 = true;
  static inline bool static_shallDisplayTutorial_4 = true;
  static inline int displaySupportMenuPanelCounter = 0;

  // What the level end and game over panels were last asked for (read by tests and the built-in player).
  std::string cheeseScoreText;
  int failedPanelOpened = 0;
  int succededPanelOpened = 0;
  bool lastNextLevelAllowed = false;
  int lastCollectedCheeses = 0;
  std::string lastTutorial;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool isFocused) override;

  // Start-up.
  void ResetLevelUIPanel();
  void DeactivateAllMenus();
  void ActivateStartMenuPanel();
  void SetCurrentLevelText();

  // Buttons: every interface button calls the dispatcher with itself.
  void ExecutePressedButtonsAction(eng::SceneObject& pressedButton);
  void ExecutePressedButtonsAction();
  // The dispatcher row (numbered among all the game's buttons) an object name selects; 0 for none.
  static int DispatcherRowFor(std::string_view objectName);
  // Whether pressing this button does something (the dispatcher has a row for its name).
  static bool CanButtonAct(const eng::SceneObject* button);
  // Whether pressing this button asks for a rewarded video.
  static bool AsksForRewardedVideo(const eng::SceneObject* button);

  // Pause, freeze, click blocker.
  void ActivatePauseLevel(bool isSoundPlayed);
  void DectivatePauseLevel(bool isSoundPlayed);
  eng::Routine ActivatePauseLevelWithDelay(float givenDelay, bool isSoundPlayed);
  void SetFreezeGameStatus(bool isFrozenGame);
  void PreventUserClicksTemporarly(float inactiveTime);

  // Info, support and quit panels.
  void OpenInfoMenuPanel();
  void CloseInfoMenuPanel();
  void OpenSupportMenuPanel();
  void CloseSupportMenuPanel();
  void OpenQuitMenuPanel();
  void CloseQuitMenuPanel();
  void QuitGame();
  void CloseRewardInfoMenuPanel();
  void CloseGameUpdateMenuPanel();

  void ManageTutorials(const std::string& givenTutorialName);

  // The recover-life panel of a caught mouse (game frozen while it is up).
  void OpenRecoverLifeMenuPanel();
  void CloseRecoverLifeMenuPanel();
  void RecoverLife(bool isExistingLifeUsed);
  // The buttons of a playing level: closing the recover-life panel (the mouse dies), the squeak,
  // and the step back from what the mouth touches.
  void CancelRecoveryLife();
  void PlayerVoiceAction();
  void PlayerStepBackAction();

  // Bonuses paid by rewarded videos, and the panels that show them.
  void InitializeBonusButtons(bool givenStatus);
  // Asks for a rewarded video that pays the given bonus when watched to the end.
  void RequestRewardedBonus(const std::string& bonusType);
  void GrantBonus();
  void SetBonusTypeToNone();
  eng::Routine ProvideBonusA(float delay);
  eng::Routine ProvideBonusB(float delay);
  eng::Routine ProvideBonusC(float delay);
  void DisplayOnlyRequestedBonusInfo(const std::string& givenBonusName);
  void NavigateManageBonusPanel(bool isOpened);
  // Whether rewarded offers can work in this build (adverts on and rewarded videos in use).
  bool AreRewardedVideosOn() const;

  // Heads-up display and the level end panels.
  void SetCheeseScoreText(const std::string& text);
  // Action button 1 speaks with the voice of the mouse in this scene (its voice zone asks for this).
  void ConnectVoiceButtonWithPlayerVoice();
  void ActivateFailedLevelMenuPanel();
  void ActivateSuccededLevelPanel(bool isNextLevelAllowed, int collectedCheasesAmount);
  // One step of the level end panel's points count (real time: the game is frozen).
  void DisplayPointsIncrementing();
  // The level end or the game over panel is showing: the level is over for whoever plays it.
  bool IsLevelEndOrGameOverPanelUp() const;

  // Scene changes.
  // The level the start button plays: the first open one not yet completed, else the first with the
  // fewest cheese, never beyond the build's levels; level 1 when there is nothing to choose from.
  static int ChooseLevelToPlay(const std::vector<int>& levelsStatus, int levelsInBuild);
  void LoadLastPlayableLevel();
  void SetStaticVariableThenLoadScene(const std::string& requiredSceneToBeOpenedNext, bool isAdAllowedToShow,
                                      bool isRewardedAdAllowed);
  eng::Routine LoadSceneNameAfterDelay(float givenDelay, bool isAdAllowedToShow, bool isRewardedAdAllowed);
  eng::Routine LoadPlayableScene(float givenDelay);
  void PlayAdsThenLoadScene(bool isRewardedAdAllowed);
  bool DetermineIsAddDisplayed();
  void LoadSceneWithNoAdsBefore();
  void RestartCurrentLevel();
  void StartNextLevel();
  void FadeInTheUICover();
  void FadeOutTheUICover();
  void InstantFadeInTheUICover();

  // The levels menu: one page per episode of the build, made when the interface is created.
  void BuildLevelsMenuPages();
  void OpenLevelsMenu();
  void LoadNextLevelMenu();
  void LoadPreviouLevelMenu();
  void BackFromLevelsMenu();
  void DeactivateAllLevelMenus();
  eng::Routine InactivateLevelsMenuAfterDelay(int givenIndex);
  eng::Routine InactivateLevelsMenuContainerAfterDelay(float givenDelay);
  // The page shown (the first active one), or -1.
  int ShownLevelsMenuPage() const;
  // An unlocking button was pressed: the video is asked for the episode of the page shown now, and
  // that episode gets the locker when the video has been watched (GrantEpisodeUnlocking).
  void AskForEpisodeUnlockingVideo();
  void GrantEpisodeUnlocking();
  int EpisodeAskedToUnlock() const { return _episodeAskedToUnlock; }

  // Generic delayed actions: each only builds the routine; the caller starts it on its own component.
  eng::Routine ActivateObjectAfterGivenDelay(eng::SceneObject* givenGameObject, float givenDelay);
  eng::Routine DeactivateObjectAfterGivenDelayInRealtime(eng::SceneObject* givenGameObject, float givenDelay);
  eng::Routine ActivateObjectByWaitForSeconds(eng::SceneObject* givenObject, float delayTime);
  eng::Routine DeactivateObjectByWaitForSeconds(eng::SceneObject* givenObject, float delayTime);
  eng::Routine DestroyObjectByWaitForSeconds(eng::SceneObject* givenObject, float delayTime);
  eng::Routine PlayAnimationAfterGivenDelay(eng::SceneObject* givenGameObject, std::string animationName, float givenDelay);
  eng::Routine PlayAnimationAfterDelayByWaitForSeconds(eng::SceneObject* givenGameObject, std::string animationName,
                                                       float givenDelay);

  // The interface an object of it works for: the one above it, else the one on "Canvas UI".
  static CanvasUI_Script* InterfaceOf(const eng::SceneObject& object);

  // Whether the click blocker is up (touches do not reach the interface).
  bool AreClicksBlocked() const;

  // Settings panels and data removal.
  void OpenSettingsMenuPanel();
  void CloseSettingsMenuPanel();
  void OpenSettingsJoystickMenuPanel();
  void CloseSettingsJoystickMenuPanel();
  void OpenSoundSettingsMenuPanel();
  void CloseSoundSettingsMenuPanel();
  void ManageDataRemoval();
  void CancelDataRemovalProcess();
  void ConfirmDataRemoval();

  // Sharing, the screen capture (F12), rating, the update offer and the store and maker links.
  eng::SceneObject* shareNotePanel = nullptr; // says where the shared picture went
  eng::TextLabel* shareNoteText = nullptr;
  std::string lastShareNote;
  eng::Routine ShareToSocialMedia();
  static std::string ShareText(const std::string& gameName);
  eng::Routine TakeScreenshot();
  void StartNextLevelOrAskForRating();
  void DisplayRateGameGPSPanel();
  void AcceptRating();
  void PostponeRating();
  void RefuseRating();
  void OpenGameStorePage();
  void OpenDeveloperStorePage();
  eng::Routine CheckIfGameUpdateAvailable();
  static bool IsUpdateOfferedFor(const ApplicationBuildSettingsScript& build, const GameManagerScript& gm);
  static long long TodayAsDayNumber(); // the local calendar day, counted from 1970-01-01
  void OpenStoreToUpdate();

private:
  void ShowShareNote(const std::string& note);
  eng::Routine HideShareNoteAfter(float seconds, int generation);
  void ShowGameUpdateMenuPanel();
  eng::Routine PauseWhileUpdatePanelIsUp(float givenDelay);
  eng::Routine EnableisAllowedToChangePauseStatusWIthDelay(float givenDelay);
  eng::Routine DeactivatePauseSettingsWithDelay(bool isSoundPlayed);
  eng::Routine ShowBannerAsWithDelay(float givenDelay);
  bool AreBannersOn() const;
  void PlaceInLevelBonus(const std::string& templatePath);
  eng::Routine ReleaseClickBlockerWhenDue(float inactiveTime);
  void ConnectButtonsToDispatcher();
  void StartLevelIntro();
  void ScheduleTutorial(eng::SceneObject* guide, const std::string& animationName, float showAfter);
  bool IsAnyBlockingPanelOn() const;
  bool IsLoadingPanelUp() const;
  void HideButtonsThatCannotAct();
  void AbandonSceneChange();
  int LevelsInBuild() const;
  void PlaySound(const std::string& name);
  void PlaySoundAfterDelayInRealtime(const std::string& name, float delay);
  static void SetActive(eng::SceneObject* object, bool active);
  static void PlayAnimation(eng::SceneObject* object, const std::string& state);

  void AllowPauseChangesAfterStartUp();
  void ShowLevelsMenuPage(int index, const char* animation);
  void LeaveLevelsMenuPage(int index, const char* animation);
  void ShowPageButtonsForPageCount();

  // What the pause permission was before the levels menu opened, while it is up.
  std::optional<bool> _pauseAllowedBeforeLevelsMenu;
  int _episodeAskedToUnlock = 0;
  int _levelsMenuPageComing = -1; // the page last asked to slide in
  double _clickBlockEndsAt = 0.0; // real time at which the latest pending block ends
  int _pauseGeneration = 0;       // counts accepted pauses, so a resume can tell a newer one began
  bool _isSceneChangeUnderWay = false;
  bool _isResumeUnderWay = false; // the pause menu is closing; the game runs again when it has
  std::array<eng::RoutineHandle, 3> _tutorialRoutines{};
  int _shareNoteGeneration = 0;
};
