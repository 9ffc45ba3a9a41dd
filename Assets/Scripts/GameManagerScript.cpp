/*
 * Starts a scene and carries a level through to its end panel. Awake finds the scene's other
 * components, copies the build settings, reads which scene was selected and then loads or
 * generates the progress; Start relies on all of that to set up the level. After that the flow
 * hangs on gameStatus: a caller sets it and then calls SetGameElementsAccordinglyToGameStatus,
 * which acts on the new value. Completing a level writes the cheese count into levelsStatusArray,
 * from which the total points are worked out anew each time, so the recording has to come before
 * the sum.
 */
#include "GameManagerScript.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "ApplicationBuildSettingsScript.h"
#include "AudioManagerScript.h"
#include "GameNames.h"
#include "LevelGeneratorScript.h"
#include "LocalizationScript.h"
#include "RemoteConfigManagerScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "UI_Scripts/CanvasCameraScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/UI_CheeaeCounterScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolders.h"
#include "engine/serialization/NrbfError.h"
#include "engine/services/AnalyticsService.h"

ENG_REGISTER_COMPONENT(GameManagerScript);

namespace {
// Reads the leading digits and ignores what follows them, so "12" and "12x" both give 12. Text
// that does not start with a number, or a number too large for int, gives 0, which is the menu's
// number.
int ParseSelection(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : 0;
}
} // namespace

// Lives, both volumes and controlsRunningBuffor are also part of the saved record, so applying a
// loaded record replaces the values they hold. maxVectorRadius and controlsActivityBuffor are not
// in the record and keep what they were given here.
void GameManagerScript::Fields(eng::FieldVisitor& f) {
  f.Field("maxVectorRadius", maxVectorRadius);
  f.Field("controlsActivityBuffor", controlsActivityBuffor);
  f.Field("controlsRunningBuffor", controlsRunningBuffor);
  f.Field("playerLivesCounter", playerLivesCounter);
  f.Field("musicVolume", musicVolume);
  f.Field("soundEffectsVolume", soundEffectsVolume);
}

// A negative count becomes 0 because callers cast the result to size_t for a resize; -1 would turn
// into an enormous length there. Without build settings the game counts as having no levels.
int GameManagerScript::LevelsAmountInGame() const {
  return applicationBuildSettingsScriptRef ? std::max(0, applicationBuildSettingsScriptRef->levelsAmountInGame) : 0;
}

// ---------------------------------------------------------------- start-up

void GameManagerScript::Awake() {
  eng::Scene& scene = GetScene();
  // The settings have to be found before anything else: the copy on the next line reads them, and
  // so does LevelsAmountInGame when the level array is built or grown further down.
  applicationBuildSettingsScriptRef = scene.FindObjectOfType<ApplicationBuildSettingsScript>();
  CollectGameManagerVariablesValuesFromAppBuildScript();
  audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  CanvasUI_ScriptRef = scene.FindObjectOfType<CanvasUI_Script>();
  UI_CheeaeCounterScriptRef = scene.FindObjectOfType<UI_CheeaeCounterScript>();
  canvasCameraScriptRef = scene.FindObjectOfType<CanvasCameraScript>();
  if (auto* remote = scene.FindObjectOfType<RemoteConfigManagerScript>()) remote->CollectDataFromRemoteConfig();
  _gm = this;
  currentLevelName = staticSelectedCurrentScene;
  currentSceneNumber = ParseSelection(currentLevelName);
  isPlayablelevel = currentLevelName != "0";
  _dataFilePath = LocalizationScript::GAME_DATA_FILE_NAME;
  eng::Log::Info("_dataFilePath is: " + eng::DataFolders::DataDir().string() + _dataFilePath);
  // With test mode on, Awake neither reads nor writes the saved file. The flag was copied from the
  // build settings above, so this choice cannot move ahead of that copy.
  if (isTestModeActive) {
    GenerateTestDataToGameManager(testModeLevels, tmRangeDown, tmRangeUp, testModeEpisodes);
  } else {
    LoadGameDataFromFile();
    // Saving straight after the load creates the file on a first run and stores an array that was
    // just grown for new levels. If nothing changed, the save finds identical bytes on the disk
    // and writes nothing.
    SaveGameDataToFile();
  }
}

void GameManagerScript::CollectGameManagerVariablesValuesFromAppBuildScript() {
  const ApplicationBuildSettingsScript* s = applicationBuildSettingsScriptRef;
  // Without build settings the members keep their declared values, which leaves test mode, rating
  // and analytics off.
  if (!s) return;
  isDemoRelease = s->isDemoRelease;
  isRatingEnabled = s->isRatingEnabled;
  isTestModeActive = s->isTestModeActive;
  testModeLevels = s->testModeLevels;
  tmRangeDown = s->tmRangeDown;
  tmRangeUp = s->tmRangeUp;
  testModeEpisodes = s->testModeEpisodes;
  isAnalyticsEnabled = s->isAnalyticsEnabled;
}

void GameManagerScript::Start() {
  // Worked out first because both the access check below and the points per cheese depend on
  // currentEpisodeNr.
  currentEpisodeNr = GetEpisodeNrForGivenLevel(currentSceneNumber);
  audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>();
  StartRoutine(SelectThemeBackgroundMusicWithDefaultDelay());
  UpdateVolume_SoundFX(false);
  UpdateVolume_Music();
  // The menu ends here: it gets music and volumes, but no status, time scale, object counts or
  // start event.
  if (currentLevelName == "0") return;
  ManageAccessRestrictionnPanel(CheckIsLevelFromEpisodeWithAccess(currentEpisodeNr));
  thisLevelPlayedTime = 0.0f;
  // Puts time back to normal speed for the new level, whatever scale was in force before it.
  GetTime().SetTimeScale(1.0f);
  if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->isGamePaused = false;
  gameStatus = GameNames::kStatusPlay;
  SetGameElementsAccordinglyToGameStatus();
  playerScriptRef = GetScene().FindObjectOfType<PlayerControllerScript>();
  // The level's objects must already exist at this point. Cheese that appears later is missing
  // from both the array and totalCheaseAmount.
  arrayOfCheases = GetScene().FindAllWithTag(GameNames::kTagCheese);
  arrayOfTraps = GetScene().FindAllWithTag(GameNames::kTagMouseTrap);
  collectedCheases = 0;
  totalCheaseAmount = static_cast<int>(arrayOfCheases.size());
  SetCollectedCheaseText();
  StartRoutine(SetFinishPosition(0.2f));
  AnalyticsLevelStart();
}

void GameManagerScript::Update() {
  if (currentSceneNumber != 0) thisLevelPlayedTime += GetTime().DeltaTime();
}

std::string GameManagerScript::RunResult() const {
  // The times the mouse was caught on this level, rescued or not.
  const auto* player = GetScene().FindObjectOfType<PlayerControllerScript>(true);
  // Status prints as "-" while it is empty, and cheese prints as "-" when the selection is "0", so
  // a menu is not mistaken for a level finished without cheese.
  return "level=" + std::to_string(currentSceneNumber) + " status=" + (gameStatus.empty() ? "-" : gameStatus) +
         " cheese=" + (isPlayablelevel ? std::to_string(collectedCheases) : "-") +
         " caught=" + std::to_string(player ? player->timesCaught : 0) +
         " points=" + std::to_string(levelPointsAmount) + " total=" + std::to_string(totalPointsAmount);
}

// ---------------------------------------------------------------- cheese, finish, points

void GameManagerScript::SetCollectedCheaseText() {
  if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->SetCheeseScoreText(std::to_string(collectedCheases));
}

eng::Routine GameManagerScript::DisplayCollectedCheeseEffectWithDelay(float givenDelay) {
  // The count is read after the wait, not when the cheese was taken, so the text and the
  // first-cheese check below both see the number as it stands by then.
  co_await eng::WaitSeconds{givenDelay};
  SetCollectedCheaseText();
  if (UI_CheeaeCounterScriptRef) UI_CheeaeCounterScriptRef->PlayAnimation("AddCheeseAnimation");
  if (audioManagerScriptRef) audioManagerScriptRef->PlaySound("FX-UI-Cheese Updating", false);
  if (collectedCheases == 1 && staticSelectedCurrentScene == "1" && CanvasUI_ScriptRef)
    CanvasUI_ScriptRef->ManageTutorials("Guide Tutorial 2 Animation");
}

void GameManagerScript::SetFinishPositionStatus(float transitionTime) {
  // With no cheese the finish turns red at once and transitionTime is ignored. From the first
  // cheese on, the switch to green is handed to delayed routines started on this component.
  if (collectedCheases <= 0) {
    if (indicatorFinishGreen) indicatorFinishGreen->SetActive(false);
    if (indicatorFinishRed) indicatorFinishRed->SetActive(true);
    return;
  }
  if (CanvasUI_ScriptRef) {
    StartRoutine(CanvasUI_ScriptRef->ActivateObjectAfterGivenDelay(indicatorFinishGreen, transitionTime));
    StartRoutine(CanvasUI_ScriptRef->DeactivateObjectAfterGivenDelayInRealtime(indicatorFinishRed, transitionTime));
  }
  // Only the first cheese makes the finish ready, so testing for exactly 1 keeps the sound from
  // being repeated by the second and third.
  if (collectedCheases == 1 && audioManagerScriptRef)
    StartRoutine(audioManagerScriptRef->PlaySoundAfterGivenDelayInRealtime("FX-GAME-Finish Point Ready", transitionTime));
}

eng::Routine GameManagerScript::SetFinishPosition(float givenDelay) {
  // Both indicators stay null until this wait is over, since they are looked up only afterwards.
  // The status call then shows the colour that fits the cheese held at that moment, normally red
  // at the start of a level.
  co_await eng::WaitRealSeconds{givenDelay};
  indicatorFinishGreen = GetScene().Find(GameNames::kIndicatorFinishGreen);
  indicatorFinishRed = GetScene().Find(GameNames::kIndicatorFinishRed);
  SetFinishPositionStatus(0.0f);
}

void GameManagerScript::DisplayInWorldPointsForEattenCheeseInThisLevel(eng::SceneObject* placeToDisplay) {
  if (canvasCameraScriptRef)
    canvasCameraScriptRef->DisplayCollectedPointsAmout(
        placeToDisplay, "+" + std::to_string(CalculateAndRerurnPintsForGivenLevel(currentSceneNumber)));
}

void GameManagerScript::DisplayInWorldPointsForFinishingLevel(eng::SceneObject* placeToDisplay) {
  if (canvasCameraScriptRef)
    canvasCameraScriptRef->DisplayCollectedPointsAmout(
        placeToDisplay, "+" + std::to_string(CalculatePointsForFinishingGivenLevel(currentSceneNumber)));
}

int GameManagerScript::CalculateAndRerurnPintsForGivenLevel(int giveLevelNumber) const {
  // Points for one piece of cheese. Level 5 played in episode 1 gives 1 * 10 + 2 * 5 + 100 = 120.
  return currentEpisodeNr * 10 + 2 * giveLevelNumber + 100;
}

int GameManagerScript::CalculatePointsForFinishingGivenLevel(int givenLevelNumber) const { return 2 * givenLevelNumber; }

int GameManagerScript::CalculateLevelPointsForGivenLevelNumber(int itemsCollected, int givenLevelNumber) const {
  // Only 1 to 3 are cheese counts. The array also holds 4 for the level to be played next and 0
  // for levels not reached, and neither may earn points. Three cheeses on level 5 in episode 1
  // give 3 * 120 + 10 = 370.
  if (itemsCollected < 1 || itemsCollected > 3) return 0;
  return itemsCollected * CalculateAndRerurnPintsForGivenLevel(givenLevelNumber) +
         CalculatePointsForFinishingGivenLevel(givenLevelNumber);
}

int GameManagerScript::GetTotalGameplayPointsAmount() const {
  // Summed wide and kept within int where it is shown and saved, however long the level array.
  int64_t sum = 0;
  // Index i stands for level i + 1. In episode 1 the array {3, 2, 4, 0} gives 3 * 112 + 2 = 338
  // for level 1 and 2 * 114 + 4 = 232 for level 2, and nothing for the rest: 570 in total.
  for (size_t i = 0; i < levelsStatusArray.size(); ++i) {
    int level = static_cast<int>(std::min<size_t>(i + 1, std::numeric_limits<int>::max()));
    sum += CalculateLevelPointsForGivenLevelNumber(levelsStatusArray[i], level);
  }
  int total = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  eng::Log::Info("totalPointsAmount = " + std::to_string(total));
  return total;
}

// ---------------------------------------------------------------- status

void GameManagerScript::SetGameElementsAccordinglyToGameStatus() {
  // Each branch is the reaction to a status just set. The play status matches none of them, so for
  // it the call changes nothing. Calling again with the same end status would send its event and
  // open its panel again.
  if (gameStatus == GameNames::kStatusGameOver) {
    if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->ActivateFailedLevelMenuPanel();
  } else if (gameStatus == GameNames::kStatusSucceded) {
    AnalyticsLevelCompleted();
    if (playerScriptRef) playerScriptRef->canPlayerMove = false;
    DisplayInWorldPointsForFinishingLevel(indicatorFinishGreen);
    // Recorded and saved at once, so a restart from the pause menu during the 2 s before the
    // level end panel loses nothing; the panel keeps its timing.
    RecordCompletedLevel();
    // The routine calls RecordCompletedLevel once more after its wait; levelRecorded_ turns that
    // second call into a no-op.
    StartRoutine(ExecudeLevelCompleted(2.0f));
  } else if (gameStatus == GameNames::kStatusNotSucceded) {
    AnalyticsLevelIncompleted();
    levelPointsAmount = 0;
    // The status arrays are not touched on a failed level, so the total is that of the progress
    // held before it.
    totalPointsAmount = GetTotalGameplayPointsAmount();
    if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->ActivateSuccededLevelPanel(false, collectedCheases);
    if (audioManagerScriptRef) audioManagerScriptRef->StopAllActiveSoundsOfType("SoundEffects");
    DeactivateAllCatsOnScreen();
  }
}

void GameManagerScript::SetGamePlay() {
  gameStatus = GameNames::kStatusPlay;
  SetGameElementsAccordinglyToGameStatus();
}

void GameManagerScript::RecordCompletedLevel() {
  // A second pass would spoil isResultImproved: the first one has already stored the new count, so
  // a repeat would find nothing better and set the flag to false. The guard is never cleared here,
  // as each scene load makes a new manager.
  if (levelRecorded_) return;
  levelRecorded_ = true;
  UpdateLevelsStatusArray();
  SaveGameDataToFile();
}

eng::Routine GameManagerScript::ExecudeLevelCompleted(float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  if (audioManagerScriptRef) audioManagerScriptRef->StopAllActiveSoundsOfType("SoundEffects");
  DeactivateAllCatsOnScreen();
  RecordCompletedLevel();
  // Level points come from the cheese of this attempt, while the total uses the array, which keeps
  // the best result. Replaying a three-cheese level with one cheese therefore shows fewer level
  // points and leaves the total unchanged.
  levelPointsAmount = CalculateLevelPointsForGivenLevelNumber(collectedCheases, currentSceneNumber);
  totalPointsAmount = GetTotalGameplayPointsAmount();
  // The last level of the build offers no next level, whatever a longer stored array holds.
  int lastLevel = std::min(static_cast<int>(levelsStatusArray.size()), LevelsAmountInGame());
  // Levels count from 1, so the one equal to lastLevel has no successor. With 60 stored entries
  // and a build of 50 levels, lastLevel is 50 and level 50 offers no next level.
  bool isNextLevelAllowed = currentSceneNumber < lastLevel;
  if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->ActivateSuccededLevelPanel(isNextLevelAllowed, collectedCheases);
}

void GameManagerScript::DeactivateAllCatsOnScreen() {
  for (eng::SceneObject* cat : GetScene().FindAllWithTag(GameNames::kTagCat)) {
    // The tag sits on a child, and it is the parent that gets switched off. A tagged object
    // without a parent is left as it is.
    if (eng::Transform* parent = cat->GetTransform().Parent()) parent->Object().SetActive(false);
  }
}

// ---------------------------------------------------------------- music and volumes

eng::Routine GameManagerScript::SelectThemeBackgroundMusicWithDefaultDelay() {
  co_await eng::WaitSeconds{3.0f};
  SelectThemeBackgroundMusic();
}

void GameManagerScript::SelectThemeBackgroundMusic() {
  // The menu has a fixed theme. In a level the number comes from the generator and falls back to 0
  // when the scene has none.
  std::string name = "THEME-NR-2";
  if (currentSceneNumber != 0) {
    auto* generator = GetScene().FindObjectOfType<LevelGeneratorScript>();
    name = "THEME-NR-" + std::to_string(generator ? generator->currentThemeNr : 0);
  }
  if (audioManagerScriptRef) audioManagerScriptRef->PlaySound(name, false);
}

void GameManagerScript::UpdateVolume_SoundFX(bool isSoundIndicatorEnabled) {
  if (!audioManagerScriptRef) return;
  audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType("SoundEffects", soundEffectsVolume);
  // The sample sound is optional so that Start can apply the volume silently by passing false. It
  // is played after the volume has been set.
  if (isSoundIndicatorEnabled) audioManagerScriptRef->PlaySound("FX-GAME-Suprise", false);
}

void GameManagerScript::UpdateVolume_Music() {
  if (audioManagerScriptRef) audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType("Music", musicVolume);
}

// ---------------------------------------------------------------- analytics

namespace {
eng::AnalyticsParams BaseParams(const ApplicationBuildSettingsScript* settings, int level) {
  // The space at the end of "App Version " is part of the key that is sent; trimming it would
  // report the value under a different key.
  return {{"App Version ", settings ? settings->applicationVersion : std::string()}, {"Level Nr", level}};
}
} // namespace

void GameManagerScript::AnalyticsLevelStart() {
  // Sent whatever the analytics switch says.
  eng::AnalyticsService::Current().CustomEvent("Level Started", BaseParams(applicationBuildSettingsScriptRef, currentSceneNumber));
}

void GameManagerScript::SendGatedEvent(const std::string& name, const eng::AnalyticsParams& extra) {
  // The switch is tested here, in one place, so the events built on this method need no test of
  // their own. Extra parameters follow the version, level and cheese.
  if (!isAnalyticsEnabled) return;
  auto params = BaseParams(applicationBuildSettingsScriptRef, currentSceneNumber);
  params.emplace_back("Cheese Collected", collectedCheases);
  params.insert(params.end(), extra.begin(), extra.end());
  eng::AnalyticsService::Current().CustomEvent(name, params);
}

void GameManagerScript::AnalyticsLevelCompleted() { SendGatedEvent("Level Completed", {}); }

void GameManagerScript::AnalyticsLevelIncompleted() { SendGatedEvent("Level Incompleted", {}); }

// The game over branch of the status handling does not send this event, because the reason and the
// position are known only to the caller.
void GameManagerScript::AnalyticsGameOver(const std::string& gameOverReason, const std::string& playerPosition) {
  SendGatedEvent("Game Over", {{"Game Over Reason", gameOverReason}, {"Player Position", playerPosition}});
}

void GameManagerScript::AnalyticsBonus(const std::string& typeOfBonus) {
  SendGatedEvent("Bonus", {{"Bonus Type", typeOfBonus}});
}
