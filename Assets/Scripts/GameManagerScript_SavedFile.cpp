// The game manager's side of GameData.dat: snapshot and save, load and apply the record read.
#include <cmath>

#include "AdsScripts/InterstitialAdsScript.h"
#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/UnreadableFile.h"
#include "engine/serialization/NrbfError.h"

std::string GameManagerScript::DataFilePath() const {
  // The two parts are joined as plain text, so _dataFilePath has to bring its own leading
  // separator, as the fallback name does.
  return eng::DataFolders::DataDir().string() + (_dataFilePath.empty() ? "/GameData.dat" : _dataFilePath);
}

GameDataScript GameManagerScript::SnapshotRecord() const {
  // Gathers what is saved from this object and from two statics, wasRemoveAdsPurchased and the ad
  // pause counter. A value added here also needs a step in ApplyLoadedRecord: Awake saves right
  // after loading, so without that step the member's starting value would replace the stored one
  // at the next scene.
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
  // The path is stored with the record so that a later scene can tell whether the progress belongs
  // to the file it is trying to load. Each further save in this state replaces the copy in memory.
  if (_isSavedFileLeftAlone) {
    // The file on disk may not be replaced: the progress lives on in memory for this run only.
    static_progressNotKept = ProgressNotKept{DataFilePath(), SnapshotRecord()};
    eng::Log::Warning("Data was not saved on the disk: " + _dataFilePath + " is left as it is, so progress will not be kept");
    return;
  }
  // Written through a temporary file renamed over the old one: a crash or a full disk never
  // leaves half a save behind. Success is logged only once the rename has happened.
  std::vector<uint8_t> bytes = SnapshotRecord().Encode();
  // A file that already holds this very record (the save right after a load, mostly) is not
  // written again: it is saved as it stands.
  if (eng::FileReadResult held = eng::ReadWholeFile(DataFilePath(), GameDataScript::kMaxFileBytes); held.ok && held.bytes == bytes) {
    eng::Log::Info("Data was saved to: " + _dataFilePath);
    return;
  }
  eng::FileWriteResult result = eng::WriteFileAtomically(DataFilePath(), bytes);
  if (result.ok) eng::Log::Info("Data was saved to: " + _dataFilePath);
  else eng::Log::Warning("Data was not saved on the disk because Exception e: " + result.error);
}

void GameManagerScript::LoadGameDataFromFile() {
  // Both are cleared because a load can be repeated on the same manager, and the result of an
  // earlier attempt must not decide this one.
  _gameData.reset();
  _isSavedFileLeftAlone = false;
  eng::FileReadResult file = eng::ReadWholeFile(DataFilePath(), GameDataScript::kMaxFileBytes);
  if (!file.ok) {
    // The kind of failure decides what the next save may do. An absent file, or one that was moved
    // aside, leaves the path free for a new save; a denied one blocks writing for this scene.
    switch (eng::ClassifyFailedRead(file)) {
    case eng::FailedFileKind::Absent: break; // a first run, or it was deleted: made anew by the next save
    case eng::FailedFileKind::Denied:
      eng::Log::Warning("The saved game cannot be opened (" + file.error + "); it is left as it is, so progress will not be kept");
      _isSavedFileLeftAlone = true;
      break;
    case eng::FailedFileKind::Unreadable: SetAsideUnreadableSave(file.error); break;
    }
    // Succeeds only if an earlier save of this run was kept in memory. In the first scene there is
    // none, so fresh arrays are made below, and the save that follows puts them in memory for the
    // next scene.
    if (_isSavedFileLeftAlone && PlayOnWithProgressNotKept()) return;
    eng::Log::Info("Data was not read from the disk");
    // Only the two arrays are made anew here. Lives, volumes and controls keep the values the
    // manager already has.
    ResetLevelsStatusArray();
    ResetEpisodesStatusArray();
    eng::Log::Error("NULL data gameData was read from " + _dataFilePath);
    return;
  }
  // Stays empty when decoding succeeds. Decoding can fail in two ways, by returning no record or
  // by throwing, and both end up as a reason in this text so that they are handled together below.
  std::string undecodable;
  try {
    _gameData = GameDataScript::Decode(file.bytes);
    if (!_gameData) undecodable = "it holds something other than a saved game";
  } catch (const std::exception& e) {
    _gameData.reset();
    undecodable = GameDataScript::DecodeFailure(e);
    eng::Log::Info("Data was not read from the disk");
  }
  if (!undecodable.empty()) {
    SetAsideUnreadableSave(undecodable);
    if (_isSavedFileLeftAlone && PlayOnWithProgressNotKept()) return;
  }
  // Also runs when no record was decoded. The steps inside then keep the current settings and
  // build fresh arrays, which the next save writes to the path that was just cleared.
  ApplyLoadedRecord();
  if (_gameData) eng::Log::Info("gameData was succesfully read from " + _dataFilePath);
}

// The outcome is passed on through _isSavedFileLeftAlone, which the load checks right after this
// call. It is set only when the move failed, since a later save would then write over the one copy
// there is.
void GameManagerScript::SetAsideUnreadableSave(const std::string& reason) {
  // Whatever is there may be a player's progress: it is kept beside the new save, never lost.
  eng::SetAsideResult moved = eng::SetAsideUnreadableFile(DataFilePath());
  if (moved.ok) {
    eng::Log::Warning("The saved game could not be used (" + reason + "); it was moved to " +
                      moved.movedTo.filename().string() + " and a new one is started");
    return;
  }
  eng::Log::Warning("The saved game could not be used (" + reason + ") nor moved aside (" + moved.error +
                    "); it is left as it is, so progress will not be kept");
  _isSavedFileLeftAlone = true;
}

// Returns false when nothing is held for this path, and the caller goes on with a fresh start. On
// success _isSavedFileLeftAlone stays true, so the following save goes to memory again and not to
// the disk.
bool GameManagerScript::PlayOnWithProgressNotKept() {
  // The progress of this run so far, held in memory since the file could not take it.
  if (!static_progressNotKept || static_progressNotKept->path != DataFilePath()) return false;
  _gameData = static_progressNotKept->record;
  ApplyLoadedRecord();
  eng::Log::Info("Playing on with the progress of this run, which is not on the disk");
  return true;
}

void GameManagerScript::ApplyLoadedRecord() {
  // Must come before the steps below: the sound and control settings read loadedReport_ to decide
  // which values to take. Without a record the report is reset, so nothing from an earlier load
  // remains in it.
  loadedReport_ = _gameData ? _gameData->Sanitize() : GameDataScript::SanitizeReport{};
  InitializePlayerLivesCounter();
  InitializeSoundsSettings();
  InitializeControlSettings();
  InitializeRatingSettings();
  // Without a record the static keeps the value it had earlier in the run.
  if (_gameData) wasRemoveAdsPurchased = _gameData->_wasRemoveAdsPurchased;
  InitializePausedAdsNumber();
  InitializeLevelsStatusArray();
  InitializeEpisodesStatusArray();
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
  // Each volume is judged separately, so an unusable music volume does not cost the player the
  // stored effects volume. An unusable one leaves the current value in place.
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
  // Only the buffer depends on the report; joystickType above is taken from the record without a
  // check here.
  if (loadedReport_.controlsRunningBufforUsable) controlsRunningBuffor = _gameData->_controlsRunningBuffor;
}

void GameManagerScript::InitializeRatingSettings() {
  if (_gameData) wasGameRatedInGooglePlayStore = _gameData->_wasGameRatedInGooglePlayStore;
  else eng::Log::Info("Variable 'wasGameRatedInGooglePlayStore' was not read from the disk, therefore = false as declared in class GameManagerScript");
}

void GameManagerScript::InitializePausedAdsNumber() {
  // This counter is a static of the ads class, not a member here. The load sets it from the record
  // and SnapshotRecord writes it back.
  if (_gameData) InterstitialAdsScript::interstitialAdPauseCounter = _gameData->_interstitialAdPauseCounter;
  else eng::Log::Info("Variable 'interstitialAdPauseCounter' was not read from the disk, therefore = 0 as declared in class InterstitialAdsScript");
}

void GameManagerScript::InitializeLevelsStatusArray() {
  // A record can exist without this array. Then only the levels start afresh, while the settings
  // already taken from the record stay.
  if (!_gameData || !_gameData->_levelsStatusArrayData) {
    ResetLevelsStatusArray();
    return;
  }
  levelsStatusArray.assign(_gameData->_levelsStatusArrayData->begin(), _gameData->_levelsStatusArrayData->end());
  // The array grows but is never cut. 40 stored entries in a build of 50 levels become 50, while
  // 60 stay 60, so results beyond the build's last level survive the next save.
  if (levelsStatusArray.size() < static_cast<size_t>(LevelsAmountInGame())) MergeNewLevelsWithExistingOnes();
}

void GameManagerScript::InitializeEpisodesStatusArray() {
  if (!_gameData || !_gameData->_episodesStatusArrayData) {
    ResetEpisodesStatusArray();
    return;
  }
  // The stored length is kept even if it is shorter than kEpisodesCount; the access check treats
  // episodes past the end as closed.
  episodesStatusArray.assign(_gameData->_episodesStatusArrayData->begin(), _gameData->_episodesStatusArrayData->end());
}
