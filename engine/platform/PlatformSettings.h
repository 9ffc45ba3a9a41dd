#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/AdvertSettings.h"

namespace eng {

struct ProgramOptions;

// Settings of the desktop platform layers (not game data), from platform.json in the data folder:
//   {"offline": false, "remoteConfigFile": "remote_config.json", "fullScreen": false,
//    "adverts": {"offline": false, "loadFailure": false, "showFailure": ""}}
// A missing file means the defaults; a broken one is one warning and the defaults; a key of the
// wrong type is one warning and keeps its default. Command-line options win over the file.
struct PlatformSettings {
  static constexpr const char* kFileName = "platform.json";
  // A settings file is a few lines; anything much larger is not one.
  static constexpr size_t kMaxFileBytes = size_t{64} << 10;

  bool offline = false;
  std::string remoteConfigFile = "remote_config.json";
  bool fullScreen = false; // the window opens full screen; F11 changes it and it is kept
  AdvertSettings adverts;

  static PlatformSettings Load(const std::filesystem::path& file);
  static PlatformSettings Parse(std::string_view text, const std::string& shownName);
  void ApplyOptions(const ProgramOptions& options);

  // Keeps one choice the player made (full screen or not) in the file, leaving every other key as
  // it is. A file that is not a JSON object is left alone (one warning), so nothing is lost.
  static bool RememberFullScreen(const std::filesystem::path& file, bool on);

  // The remote configuration file: a relative name is inside the data folder.
  std::filesystem::path RemoteConfigPath() const;

  // The settings of this run.
  static const PlatformSettings& Current();
  static void SetCurrent(const PlatformSettings& settings);
};

} // namespace eng
