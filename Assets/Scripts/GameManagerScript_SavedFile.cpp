// The game manager's side of GameData.dat: snapshot and save, load and apply the record read.
#include <cmath>

#include "AdsScripts/InterstitialAdsScript.h"
#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolders.h"
#include "engine/serialization/NrbfError.h"

std::string GameManagerScript::DataFilePath() const {
  return eng::DataFolders::DataDir().string() + (_dataFilePath.empty() ? "/GameData.dat" : _dataFilePath);
}

GameDataScript GameManagerScript::SnapshotRecord() const {
  GameDataScript record;
  record._levelsStatusArrayData = std::vector<int32_t>(levelsStatusArray.begin(), levelsStatusArray.end());
  record._episodesStatusArrayData = std::vector<int32_t>(episodesStatusArray.begin(), episodesStatusArray.end());
  record._playerLivesCounter = playerLivesCounter;
  record._wasGameRatedInGooglePlayStore = wasGameRatedInGooglePlayStore;
  record._wasRemoveAdsPurchased = wasRemoveAdsPurchased;
  record._joystickType = joystickType;
  record._controlsRunningBuffor = controlsRunningBuffor;
  record._musicVolume = musicVolume;
  record._soundEffectsVolume = soundEffectsVolume;
  record._interstitialAdPauseCounter = InterstitialAdsScript::interstitialAdPauseCounter;
  return record;
}

void GameManagerScript::SaveGameDataToFile() {
  // Written through a temporary file renamed over the old one: a crash or a full disk never
  // leaves half a save behind. Success is logged only once the rename has happened.
  std::vector<uint8_t> bytes = SnapshotRecord().Encode();
  eng::FileWriteResult result = eng::WriteFileAtomically(DataFilePath(), bytes);
  if (result.ok) eng::Log::Info("Data was saved to: " + _dataFilePath);
  else eng::Log::Warning("Data was not saved on the disk because Exception e: " + result.error);
}

void GameManagerScript::LoadGameDataFromFile() {
  _gameData.reset();
  eng::FileReadResult file = eng::ReadWholeFile(DataFilePath(), GameDataScript::kMaxFileBytes);
  if (!file.ok) {
    // The file could not be opened (a first run, or it was deleted).
    eng::Log::Info("Data was not read from the disk");
    ResetLevelsStatusArray();
    ResetEpisodesStatusArray();
    eng::Log::Error("NULL data gameData was read from " + _dataFilePath);
    return;
  }
  try {
    _gameData = GameDataScript::Decode(file.bytes);
  } catch (const std::exception& e) {
    _gameData.reset();
    eng::Log::Info("Data was not read from the disk");
    eng::Log::Warning(GameDataScript::DecodeFailure(DataFilePath(), e));
  }
  loadedReport_ = _gameData ? _gameData->Sanitize() : GameDataScript::SanitizeReport{};
  InitializePlayerLivesCounter();
  InitializeSoundsSettings();
  InitializeControlSettings();
  InitializeRatingSettings();
  if (_gameData) wasRemoveAdsPurchased = _gameData->_wasRemoveAdsPurchased;
  InitializePausedAdsNumber();
  InitializeLevelsStatusArray();
  InitializeEpisodesStatusArray();
  if (_gameData) eng::Log::Info("gameData was succesfully read from " + _dataFilePath);
}

void GameManagerScript::LoadGameDataToGameManager() {
  LoadGameDataFromFile();
  SaveGameDataToFile();
}

void GameManagerScript::InitializePlayerLivesCounter() {
  if (_gameData) playerLivesCounter = _gameData->_playerLivesCounter;
  else eng::Log::Info("Variable 'playerLivesCounter' was not read from the disk, therefore = 1f as declared in class GameManagerScript");
}

void GameManagerScript::InitializeSoundsSettings() {
  if (!_gameData) {
    eng::Log::Info("Variable 'soundEffectsVolume' was not read from the disk, therefore = 1f as declared in class GameManagerScript");
    eng::Log::Info("Variable 'musicVolume' was not read from the disk, therefore = 1f as declared in class GameManagerScript");
    return;
  }
  if (loadedReport_.soundEffectsVolumeUsable) soundEffectsVolume = _gameData->_soundEffectsVolume;
  if (loadedReport_.musicVolumeUsable) musicVolume = _gameData->_musicVolume;
}

void GameManagerScript::InitializeControlSettings() {
  if (!_gameData) {
    eng::Log::Info("Variable 'joystickType' was not read from the disk, therefore = false as declared in class GameManagerScript");
    eng::Log::Info("Variable 'controlsRunningBuffor' was not read from the disk, therefore = 1f as declared in class GameManagerScript");
    return;
  }
  joystickType = _gameData->_joystickType;
  if (loadedReport_.controlsRunningBufforUsable) controlsRunningBuffor = _gameData->_controlsRunningBuffor;
}

void GameManagerScript::InitializeRatingSettings() {
  if (_gameData) wasGameRatedInGooglePlayStore = _gameData->_wasGameRatedInGooglePlayStore;
  else eng::Log::Info("Variable 'wasGameRatedInGooglePlayStore' was not read from the disk, therefore = false as declared in class GameManagerScript");
}

void GameManagerScript::InitializePausedAdsNumber() {
  if (_gameData) InterstitialAdsScript::interstitialAdPauseCounter = _gameData->_interstitialAdPauseCounter;
  else eng::Log::Info("Variable 'interstitialAdPauseCounter' was not read from the disk, therefore = 0 as declared in class InterstitialAdsScript");
}

void GameManagerScript::InitializeLevelsStatusArray() {
  if (!_gameData || !_gameData->_levelsStatusArrayData) {
    ResetLevelsStatusArray();
    return;
  }
  levelsStatusArray.assign(_gameData->_levelsStatusArrayData->begin(), _gameData->_levelsStatusArrayData->end());
  if (levelsStatusArray.size() < static_cast<size_t>(LevelsAmountInGame())) MergeNewLevelsWithExistingOnes();
}

void GameManagerScript::InitializeEpisodesStatusArray() {
  if (!_gameData || !_gameData->_episodesStatusArrayData) {
    ResetEpisodesStatusArray();
    return;
  }
  episodesStatusArray.assign(_gameData->_episodesStatusArrayData->begin(), _gameData->_episodesStatusArrayData->end());
}
