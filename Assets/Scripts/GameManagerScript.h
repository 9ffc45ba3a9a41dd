#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameDataScript.h"
#include "StartOrder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/AnalyticsService.h"

class ApplicationBuildSettingsScript;
class AudioManagerScript;
class CanvasCameraScript;
class CanvasUI_Script;
class PlayerControllerScript;
class UI_CheeaeCounterScript;

// The game manager: decides what the scene is (menu or a level), holds the progress, lives and
// settings that the saved file keeps, runs the flow of a level by its status, counts cheese and
// points, and sends the analytics events. One per scene, created anew by every load.
class GameManagerScript : public eng::Component {
public:
  // The selection of the next load: "0" the menu, "1", "2", ... a level. Lives for the whole run.
  static inline std::string staticSelectedCurrentScene = "0";
  static inline int staticCounterAccomplishedLevelWith_3Cheese = 0;
  static inline int staticCounterAccomplishedLevelWith_1or2Cheese = 0;
  static inline long long static_dayWhenUpdateInfoWasDisplayed = 0; // days since the epoch; 0 = never

  ApplicationBuildSettingsScript* applicationBuildSettingsScriptRef = nullptr;
  std::string versionNumberPlayStore;
  int bandleNumberPlayStore = 0;
  std::string versionNumberAppStore;
  int bandleNumberAppStore = 0;
  bool isDemoRelease = false;
  bool isRatingEnabled = false;
  bool wasGameRatedInGooglePlayStore = false;
  bool isTestModeActive = false;
  int testModeLevels = 0;
  int testModeEpisodes = 0;
  int tmRangeDown = 0;
  int tmRangeUp = 0;
  PlayerControllerScript* playerScriptRef = nullptr;
  GameManagerScript* _gm = nullptr;
  int playerLivesCounter = 1;
  bool isPlayablelevel = false;
  int joystickType = 0;
  float maxVectorRadius = 2.0f;
  float controlsActivityBuffor = 0.1f;
  float controlsRunningBuffor = 0.9f;
  float musicVolume = 1.0f;
  float soundEffectsVolume = 1.0f;
  int currentEpisodeNr = 1;
  std::vector<int> levelsStatusArray;
  std::vector<int> episodesStatusArray;
  std::string gameStatus;
  std::vector<eng::SceneObject*> arrayOfCheases;
  std::vector<eng::SceneObject*> arrayOfTraps;
  int collectedCheases = 0;
  int totalCheaseAmount = 0;
  UI_CheeaeCounterScript* UI_CheeaeCounterScriptRef = nullptr;
  int totalPointsAmount = 0;
  int levelPointsAmount = 0;
  float pointsCounter = 0.0f;
  bool isResultImproved = false;
  float thisLevelPlayedTime = 0.0f;
  bool isAnalyticsEnabled = false;
  AudioManagerScript* audioManagerScriptRef = nullptr;
  eng::SceneObject* indicatorFinishGreen = nullptr;
  eng::SceneObject* indicatorFinishRed = nullptr;
  bool _isAnyIsectFlying = false;
  std::string currentLevelName;
  int currentSceneNumber = 0;
  CanvasUI_Script* CanvasUI_ScriptRef = nullptr;
  std::string _dataFilePath;
  std::optional<GameDataScript> _gameData;
  CanvasCameraScript* canvasCameraScriptRef = nullptr;

  // Member 5 of the saved record: kept as last read and written back unchanged.
  static inline bool wasRemoveAdsPurchased = false;

  // The build's level runs before this manager counts the level's cheese.
  int ExecutionOrder() const override { return OrderOf(StartOrder::GameManager); }
  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Cheese, finish and points.
  void AddOneChease() { ++collectedCheases; }
  void SetCollectedCheaseText();
  eng::Routine DisplayCollectedCheeseEffectWithDelay(float givenDelay);
  void SetFinishPositionStatus(float transitionTime);
  eng::Routine SetFinishPosition(float givenDelay);
  void DisplayInWorldPointsForEattenCheeseInThisLevel(eng::SceneObject* placeToDisplay);
  void DisplayInWorldPointsForFinishingLevel(eng::SceneObject* placeToDisplay);
  int CalculateAndRerurnPintsForGivenLevel(int giveLevelNumber) const;
  int CalculatePointsForFinishingGivenLevel(int givenLevelNumber) const;
  int CalculateLevelPointsForGivenLevelNumber(int itemsCollected, int givenLevelNumber) const;
  int GetTotalGameplayPointsAmount() const;

  // Status.
  void SetGameElementsAccordinglyToGameStatus();
  void SetGamePlay();
  void DeactivateAllCatsOnScreen();

  // Music and volumes.
  eng::Routine SelectThemeBackgroundMusicWithDefaultDelay();
  void SelectThemeBackgroundMusic();
  void UpdateVolume_SoundFX(bool isSoundIndicatorEnabled);
  void UpdateVolume_Music();
  void CollectGameManagerVariablesValuesFromAppBuildScript();

  // Analytics.
  void AnalyticsLevelStart();
  void AnalyticsLevelCompleted();
  void AnalyticsLevelIncompleted();
  void AnalyticsGameOver(const std::string& gameOverReason, const std::string& playerPosition);
  void AnalyticsBonus(const std::string& typeOfBonus);

  // Progress.
  int GetEpisodeNrForGivenLevel(int givenLevelNr) const;
  bool CheckIsLevelFromEpisodeWithAccess(int givenEpisodeNr) const;
  void ManageAccessRestrictionnPanel(bool shouldLevelBeAccessed);
  void ResetLevelsStatusArray();
  void ResetEpisodesStatusArray();
  void MergeNewLevelsWithExistingOnes();
  void UpdateLevelsStatusArray();
  void AdjustEpisodesStatusArrayToLastLevel();
  void GenerateTestDataToGameManager(int givenLevel, int rangeAwaardDown, int rangeAwardUp, int givenEpisode);

  // The saved file.
  void SaveGameDataToFile();
  void LoadGameDataFromFile();
  void LoadGameDataToGameManager();
  void InitializePlayerLivesCounter();
  void InitializeSoundsSettings();
  void InitializeControlSettings();
  void InitializeRatingSettings();
  void InitializePausedAdsNumber();
  void InitializeLevelsStatusArray();
  void InitializeEpisodesStatusArray();
  // Where the file lives: the data folder followed directly by _dataFilePath.
  std::string DataFilePath() const;

  static constexpr size_t kEpisodesCount = 1000;

  // The game's part of the closing line of a run: "level=L status=S cheese=C caught=K points=P total=T".
  std::string RunResult() const;

  // Progress of this run that could not go to the disk because the saved file there is left
  // alone (no permission to open it, or it could not be moved aside); later scenes play on with it.
  struct ProgressNotKept {
    std::string path;
    GameDataScript record;
  };
  static inline std::optional<ProgressNotKept> static_progressNotKept;

private:
  eng::Routine ExecudeLevelCompleted(float givenDelay);
  void GenerateTestLevelsStatusArray(int givenLevel, int rangeDown, int rangeUp);
  void GenerateTestEpisodesStatusArray(int givenEpisode);
  void RecordCompletedLevel();
  // An analytics event with the level's keys and the cheese, sent only while analytics are on.
  void SendGatedEvent(const std::string& name, const eng::AnalyticsParams& extra);
  int LevelsAmountInGame() const;
  GameDataScript SnapshotRecord() const;
  void SetAsideUnreadableSave(const std::string& reason);
  bool PlayOnWithProgressNotKept();
  void ApplyLoadedRecord();

  bool levelRecorded_ = false;
  bool _isSavedFileLeftAlone = false; // the file on disk must not be written over in this scene
  GameDataScript::SanitizeReport loadedReport_;
};
