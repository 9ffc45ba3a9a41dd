#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <span>
#include <vector>

struct GameDataFileLoad;

// The record kept in GameData.dat: progress, lives, controls, volumes, the rating flag and the
// advert pause counter, written as a .NET binary object stream so files of the original mobile
// builds still load. The game manager snapshots itself into one of these for every save and applies
// the one it reads at every scene start.
class GameDataScript {
public:
  static constexpr const char* kClassName = "GameDataScript";
  static constexpr const char* kLibraryName = "Crumbtrail, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr size_t kEpisodesCount = 1000;
  // The most levels the game can have (one theme each); a longer stored level array is damaged.
  static constexpr size_t kMaxLevels = 1000;
  // The running threshold keeps within the sensitivity slider's range.
  static constexpr float kRunningThresholdMin = 0.3f;
  static constexpr float kRunningThresholdMax = 1.5f;
  // GameData.dat is a few kilobytes; anything far larger is not ours and is not read in.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Which loaded values are fit to use; the game manager keeps its own value for the others.
  struct SanitizeReport {
    bool controlsRunningBufforUsable = true;
    bool musicVolumeUsable = true;
    bool soundEffectsVolumeUsable = true;
  };

  std::optional<std::vector<int32_t>> _levelsStatusArrayData;
  std::optional<std::vector<int32_t>> _episodesStatusArrayData;
  int32_t _playerLivesCounter = 0;
  bool _wasGameRatedInGooglePlayStore = false;
  bool _wasRemoveAdsPurchased = false;
  int32_t _joystickType = 0;
  float _controlsRunningBuffor = 0;
  float _musicVolume = 0;
  float _soundEffectsVolume = 0;
  int32_t _interstitialAdPauseCounter = 0;

  std::vector<uint8_t> Encode() const;
  // The record a stream holds, or nothing when its root object is of another class. A cut or
  // damaged stream, or a record missing a member, throws eng::NrbfError with a one-line text.
  static std::optional<GameDataScript> Decode(std::span<const uint8_t> bytes);
  // The one-line reason a decode failed: the stock text of the fault and, when the reader knows
  // more, what it found ("...binary format. (unknown record type 99)").
  static std::string DecodeFailure(const std::exception& e);

  // Reads and decodes a saved file; never throws. A file holding another class's stream is opened,
  // has no record and no error.
  static GameDataFileLoad ReadFromFile(const std::filesystem::path& path);
  // Encodes and writes through a temporary file, so the old save survives a failed write whole.
  // Never throws; the error text is empty on success.
  std::string WriteToFile(const std::filesystem::path& path) const;

  // Brings a record read from disk into the ranges the game relies on, logging a warning for each
  // repair: the episode array padded to 1000 entries, unknown level and episode values become 0,
  // negative counters 0, volumes kept within 0..1 and the running threshold within 0.3..1.5. A volume or running threshold that is not a
  // finite number is left as read and reported unusable.
  SanitizeReport Sanitize();

  bool operator==(const GameDataScript&) const = default;
};

// What a load from disk found: whether the file could be opened at all, the record if one was read,
// and otherwise the one-line reason (a missing file, a damaged stream, a missing member).
struct GameDataFileLoad {
  bool fileOpened = false;
  std::optional<GameDataScript> record;
  std::string error;
};
